// The address of a shared site book: its parts as libpq takes them, and the
// addresses refused (a password in it, no database, another scheme).
#include "sites/SharedBook.h"
#include "sites/SiteBook.h"

#include <gtest/gtest.h>

namespace qarvo::sites {
namespace {

struct AddressCase {
    const char* address;
    const char* user;
    const char* host;
    int port; // 0: none given
    const char* database;
};

constexpr AddressCase kAddresses[] = {
    {"postgresql://qarvo@books.example.net/qarvoip", "qarvo", "books.example.net", 0, "qarvoip"},
    {"postgresql://qarvo@127.0.0.1:5433/book", "qarvo", "127.0.0.1", 5433, "book"},
    {"postgres:///qarvoip", "", "", 0, "qarvoip"},
    {"postgresql://postgres@/qarvoip?host=/tmp/qarvoip-pg.x1", "postgres", "/tmp/qarvoip-pg.x1", 0, "qarvoip"},
    {"postgresql://me@/book?host=%2Frun%2Fpostgresql", "me", "/run/postgresql", 0, "book"},
    {"postgresql://me@[::1]:5432/book", "me", "::1", 5432, "book"},
};

class SharedBookAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(SharedBookAddress, GivesItsParts)
{
    const AddressCase& c = GetParam();
    std::string why;
    const auto parsed = parseSharedBook(c.address, why);
    ASSERT_TRUE(parsed) << why;
    EXPECT_TRUE(isSharedBook(c.address));
    EXPECT_EQ(parsed->user, c.user);
    EXPECT_EQ(parsed->host, c.host);
    EXPECT_EQ(parsed->port.value_or(0), c.port);
    EXPECT_EQ(parsed->database, c.database);
}

INSTANTIATE_TEST_SUITE_P(Addresses, SharedBookAddress, ::testing::ValuesIn(kAddresses));

struct RefusedCase {
    const char* address;
    const char* why; // a part of the message
};

constexpr RefusedCase kRefused[] = {
    {"postgresql://qarvo:secret@books.example.net/qarvoip", "PGPASSWORD"},
    {"postgresql://qarvo@books.example.net", "postgresql://USER@HOST:PORT/DBNAME"},
    {"postgresql://qarvo@books.example.net:99999/qarvoip", "postgresql://USER@HOST:PORT/DBNAME"},
    {"postgresql://qarvo@/qarvoip?sslmode=disable", "host=FOLDER"},
    {"mysql://qarvo@books.example.net/qarvoip", "postgresql://USER@HOST:PORT/DBNAME"},
};

class RefusedBookAddress : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedBookAddress, SaysWhy)
{
    std::string why;
    EXPECT_FALSE(parseSharedBook(GetParam().address, why));
    EXPECT_NE(why.find(GetParam().why), std::string::npos) << why;
}

INSTANTIATE_TEST_SUITE_P(Addresses, RefusedBookAddress, ::testing::ValuesIn(kRefused));

} // namespace
} // namespace qarvo::sites

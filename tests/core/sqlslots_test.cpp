#include "core/data/sqlslots.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

TEST(SqlSlots, EachSlotTakesItsTextInOnePass)
{
    // A slot used twice takes the same text; a text that looks like a slot or a positional marker stays as it is;
    // braces that are no slot name stay in the statement.
    EXPECT_EQ(core::fillSlots(u"SELECT {col} FROM T WHERE T.A = {col}{db} AND X = '{}' AND Y = '{ a}'",
                  { { u"col", u"T.B"_s }, { u"db", u" AND T.DB = 1 {col} %1"_s } }),
        u"SELECT T.B FROM T WHERE T.A = T.B AND T.DB = 1 {col} %1 AND X = '{}' AND Y = '{ a}'"_s);
    EXPECT_EQ(core::fillSlots(u"SELECT 1{db}", { { u"db", QString() } }), u"SELECT 1"_s);
}

TEST(SqlSlots, AMisspeltNameFails)
{
    EXPECT_THROW(core::fillSlots(u"SELECT 1{bd}", { { u"db", QString() } }), std::logic_error);
    EXPECT_THROW(core::fillSlots(u"SELECT 1", { { u"db", QString() } }), std::logic_error);
}

} // namespace

#pragma once

namespace testsupport {

// With KAVO_SQL_TRACE naming a folder, every statement a test case sends is appended, with its parameters' values
// written in, to <folder>/<Suite.Case>.sql (one statement per line): two runs compare what reached the database.
void installSqlTrace();

} // namespace testsupport

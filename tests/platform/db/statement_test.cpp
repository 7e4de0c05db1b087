/*
 * Runs SQL through Statement and Connection against a real Firebird database and compares what
 * comes back with exact expected values. Most tests share one table with a column for each kind of
 * data under test; a value is bound to a named parameter, stored, selected again and compared both
 * as a value and by its kind. Other tests look at what a prepared statement reports about itself:
 * its parameter names, its column descriptions, its type and its row counts. Errors are caught
 * with errorOf and judged by their code or text, so wording and parameter names are part of what
 * is checked here.
 */
#include "dbtest.h"

#include "platform/os/win1252.h"

using namespace platform::db;
using platform::data::Decimal;
using platform::data::FieldType;
using platform::data::Value;

namespace {

// Googletest builds a new fixture object for each test and calls SetUp before its body, so the
// table is created anew for every test.
class StatementTest : public DbTest
{
protected:
    void SetUp() override
    {
        // The base class has to go first: the table is created through connection, which the base
        // fixture provides.
        DbTest::SetUp();
        // Only ID is NOT NULL, so a test can insert the key plus the single column it is about and
        // leave the rest null. DOBRO is computed from INTEIRO and is there for the read-only flag
        // in the column descriptions.
        connection.execute(QStringLiteral(
            "CREATE TABLE TIPOS (ID INTEGER NOT NULL PRIMARY KEY, PEQUENO SMALLINT, INTEIRO INTEGER, GRANDE BIGINT,"
            " N42 NUMERIC(4,2), N92 NUMERIC(9,2), N152 NUMERIC(15,2), N184 NUMERIC(18,4), D103 DECIMAL(10,3),"
            " REAL_ FLOAT, DUPLO DOUBLE PRECISION, DIA DATE, HORA TIME, MOMENTO TIMESTAMP, FIXO CHAR(5),"
            " TEXTO VARCHAR(300), MEMO BLOB SUB_TYPE TEXT, BINARIO BLOB SUB_TYPE 0, LOGICO BOOLEAN,"
            " OCTETOS VARCHAR(8) CHARACTER SET OCTETS, DOBRO COMPUTED BY (INTEIRO * 2))"));
    }

    // Writes value into column of a new row and reads it back.
    Value roundTrip(const QString &column, const Value &value)
    {
        // Static, so the number keeps growing across calls and across tests in one run. Each call
        // therefore gets a key of its own, and the SELECT below finds just the row this call
        // wrote, however many rows the table already holds.
        static int id = 0;
        ++id;
        // A parameter can stand for a value but not for a column name, so the name is put into the
        // text with arg() while the value itself is bound. Column names come from the tests' own
        // constants.
        connection.execute(QStringLiteral("INSERT INTO TIPOS (ID, %1) VALUES (:ID, :VALOR)").arg(column),
            { { QStringLiteral("ID"), id }, { QStringLiteral("VALOR"), value } });
        // The value is read by a separate statement, so it passes through storage and through the
        // conversion back, not just through the parameter's conversion.
        const Rows rows = connection.select(
            QStringLiteral("SELECT %1 FROM TIPOS WHERE ID = :ID").arg(column), { { QStringLiteral("ID"), id } });
        EXPECT_EQ(rows.size(), 1u);
        // EXPECT_EQ records a failure without stopping, so this line is reached with no rows as
        // well. Calling front() on an empty container would be undefined; a null Value is returned
        // in its place and the caller's comparison goes on.
        return rows.empty() ? Value() : rows.front().front();
    }
};

TEST_F(StatementTest, EveryTypeRoundTrips)
{
    // All 256 byte values in order, so a conversion that treats binary data as text, or stops at a
    // zero byte, changes the result.
    QByteArray binary;
    for (int byte = 0; byte < 256; ++byte)
        binary.append(char(byte));
    // 256 bytes times 400 is 102400, above the 65535 bytes that one segment can carry, so both
    // writing and reading have to loop.
    const QByteArray longBinary = binary.repeated(400); // more than one blob segment
    // Five characters times 20000 make 100000, also more than one segment, with accented letters
    // that need the character set conversion in each part.
    const QString longText = QStringLiteral("Ação ").repeated(20000);
    // The 123 milliseconds are deliberate: TIME and TIMESTAMP store fractions of a second, and a
    // conversion that drops them fails the comparison.
    const QDateTime moment(QDate(2026, 2, 28), QTime(23, 59, 58, 123));

    // Each row gives a column, the value written and the value expected back. The two differ where
    // storing converts: an integer 12 in NUMERIC(15,2) comes back as 1200 with scale 2, the text
    // "1234,56" is read with a decimal comma as 123456 with scale 2, and a date put in a TIMESTAMP
    // gets midnight.
    const struct
    {
        const char *column;
        // Several values sit at the edge of their type. The smallest 64-bit integer is written as
        // -9223372036854775807 - 1 because its positive counterpart does not fit a signed literal.
        // For N184, 922337203685477 * 10000 + 5807 gives 9223372036854775807, the largest unscaled
        // value 64 bits can hold.
        Value value;
        // A null must come back as null and an empty text as an empty text; the last rows and the
        // u"" rows keep these two apart for both VARCHAR and text blobs.
        Value expected;
    } cases[] = {
        { "PEQUENO", Value(-32768), Value(-32768) },
        { "INTEIRO", Value(2147483647), Value(2147483647) },
        { "GRANDE", Value(qint64(-9223372036854775807LL - 1)), Value(qint64(-9223372036854775807LL - 1)) },
        { "N42", Value(Decimal { -9999, 2 }), Value(Decimal { -9999, 2 }) },
        { "N92", Value(Decimal { 1234567, 2 }), Value(Decimal { 1234567, 2 }) },
        { "N152", Value(Decimal { 999999999999999, 2 }), Value(Decimal { 999999999999999, 2 }) },
        { "N152", Value(Decimal { 1, 3 }), Value(Decimal { 0, 2 }) }, // 0.001 rounds to 0.00
        { "N152", Value(Decimal { 5, 3 }), Value(Decimal { 1, 2 }) }, // 0.005 rounds half away from zero
        { "N152", Value(Decimal { -5, 3 }), Value(Decimal { -1, 2 }) },
        { "N152", Value(qint64(12)), Value(Decimal { 1200, 2 }) },
        { "N152", Value(u"1234,56"), Value(Decimal { 123456, 2 }) },
        { "N184", Value(Decimal { 922337203685477LL * 10000 + 5807, 4 }),
            Value(Decimal { 922337203685477LL * 10000 + 5807, 4 }) },
        { "D103", Value(Decimal { -1, 3 }), Value(Decimal { -1, 3 }) },
        { "REAL_", Value(0.5), Value(0.5) },
        { "DUPLO", Value(-1.0e300), Value(-1.0e300) },
        { "DIA", Value(QDate(1, 1, 1)), Value(QDate(1, 1, 1)) },
        { "DIA", Value(QDate(2026, 12, 31)), Value(QDate(2026, 12, 31)) },
        { "DIA", Value(moment), Value(QDate(2026, 2, 28)) },
        { "HORA", Value(QTime(13, 45, 7, 891)), Value(QTime(13, 45, 7, 891)) },
        { "MOMENTO", Value(moment), Value(moment) },
        { "MOMENTO", Value(QDate(2026, 1, 2)), Value(QDateTime(QDate(2026, 1, 2), QTime(0, 0))) },
        { "FIXO", Value(u"ab"), Value(u"ab   ") }, // CHAR keeps its padding
        { "TEXTO", Value(u"São João – “aspas” €"), Value(u"São João – “aspas” €") },
        { "TEXTO", Value(u""), Value(u"") },
        { "TEXTO", Value(qint64(42)), Value(u"42") },
        { "MEMO", Value(longText), Value(longText) },
        { "MEMO", Value(u""), Value(u"") },
        { "BINARIO", Value(longBinary), Value(longBinary) },
        { "LOGICO", Value(true), Value(true) },
        { "LOGICO", Value(false), Value(false) },
        { "OCTETOS", Value(QByteArray("\x00\xff\x81", 3)), Value(QByteArray("\x00\xff\x81", 3)) },
        { "TEXTO", Value(), Value() },
        { "MEMO", Value(), Value() },
        { "N152", Value(), Value() },
    };
    for (const auto &test : cases) {
        const QString column = QString::fromLatin1(test.column);
        // Names the column in each failure message, since all the cases fail on the same source
        // lines.
        SCOPED_TRACE(test.column);
        const Value read = roundTrip(column, test.value);
        // The kind is checked apart from the value, so a failure shows whether the type was mapped
        // wrongly or only the content differs.
        EXPECT_EQ(read.kind(), test.expected.kind());
        // Cut to 80 characters because the memo case holds 100000 and would flood the output.
        EXPECT_EQ(read, test.expected) << read.toString().left(80).toStdString();
    }
}

TEST_F(StatementTest, NumericStaysExactBeyondDoublePrecision)
{
    // 12345678901234.57 has no exact double; a trip through double would change the last digit.
    const Value amount = Decimal { 1234567890123457, 2 };
    connection.execute(
        QStringLiteral("INSERT INTO TIPOS (ID, N152) VALUES (1, :V)"), { { QStringLiteral("V"), amount } });
    // The amount is read in three ways: as stored, after arithmetic in the database, and as text
    // the database made itself. The last one shows what is stored without relying on the client's
    // decoding of numbers.
    const Rows rows
        = connection.select(QStringLiteral("SELECT N152, N152 + 0.01, CAST(N152 AS VARCHAR(30)) FROM TIPOS"));
    EXPECT_EQ(rows[0][0], amount);
    // Adding 0.01 raises the unscaled number by exactly one, from 1234567890123457 to
    // 1234567890123458.
    EXPECT_EQ(rows[0][1], Value(Decimal { 1234567890123458, 2 }));
    EXPECT_EQ(rows[0][2], Value(u"12345678901234.57"));
}

TEST_F(StatementTest, Win1252AllBytesRoundTripThroughVarcharAndTextBlob)
{
    QByteArray bytes;
    for (int byte = 1; byte < 256; ++byte) // NUL ends a text in Firebird's string functions, not in storage
        bytes.append(char(byte));
    // Windows-1252 assigns no character to five of its byte values, such as 0x81. The test needs
    // decode to give these a character too, and one that is encoded back to the same byte on the
    // way to the database.
    const QString text = platform::os::win1252::decode(bytes);
    // One byte per character makes 255 characters, which fits the 300 of TEXTO. The same text then
    // goes through the separate path for blobs.
    EXPECT_EQ(roundTrip(QStringLiteral("TEXTO"), text), Value(text));
    EXPECT_EQ(roundTrip(QStringLiteral("MEMO"), text), Value(text));

    // What the database stores are the very bytes: OCTET_LENGTH and a byte comparison see them.
    const Rows rows = connection.select(
        QStringLiteral("SELECT OCTET_LENGTH(TEXTO), CAST(TEXTO AS VARCHAR(300) CHARACTER SET OCTETS) FROM TIPOS "
                       "WHERE TEXTO IS NOT NULL"));
    EXPECT_EQ(rows[0][0], Value(255));
    // The cast to OCTETS turns off character set conversion, so a pair of conversion mistakes that
    // cancel each other in a round trip would still show here.
    EXPECT_EQ(rows[0][1].toBytes(), bytes);
}

TEST_F(StatementTest, NamedParametersRepeatedCaseInsensitiveAndOutsideLiterals)
{
    connection.execute(QStringLiteral("INSERT INTO TIPOS (ID, TEXTO) VALUES (1, 'a:b')"));
    connection.execute(QStringLiteral("INSERT INTO TIPOS (ID, TEXTO) VALUES (2, 'x')"));

    // Colons appear here in a string literal, a quoted alias, a block comment and a line comment;
    // none of them may count as a parameter. The newline after :LINHA is needed, as it ends the
    // line comment and lets the WHERE clause take effect.
    Statement statement(connection,
        QStringLiteral("SELECT ID, ':NAO' AS \"A:B\" FROM TIPOS /* :COMENTARIO */ -- :LINHA\n"
                       "WHERE (:id IS NULL OR ID = :ID) AND TEXTO <> :Texto ORDER BY ID"));
    // :id and :ID are one parameter. Names are reported in upper case, once each, in the order of
    // their first appearance.
    EXPECT_EQ(statement.parameterNames(), QStringList({ QStringLiteral("ID"), QStringLiteral("TEXTO") }));
    // ID is left unset on purpose: an unset parameter is bound as null, which makes the first half
    // of the condition true.
    statement.setParameter(QStringLiteral("Texto"), u"zzz");
    statement.execute();
    EXPECT_EQ(statement.rows().size(), 2u); // :ID null: every row
    // A leading colon is accepted in the name. Texto is not set again: its value "zzz" stays from
    // the previous execution, so the second run filters by ID alone.
    statement.setParameter(QStringLiteral(":ID"), 2);
    statement.execute();
    // ASSERT, not EXPECT, because the next lines index row 0 and must not run without it.
    ASSERT_EQ(statement.rows().size(), 1u);
    EXPECT_EQ(statement.rows()[0][0], Value(2));
    EXPECT_EQ(statement.rows()[0][1], Value(u":NAO"));

    // A name the statement does not have is refused when it is set, not when the statement is
    // executed, and the message repeats the name.
    const Error unknown = errorOf([&] { statement.setParameter(QStringLiteral("OUTRO"), 1); });
    EXPECT_TRUE(unknown.message().contains(u"OUTRO"));

    // The traced form writes each value in where its name stood, literals and comments untouched.
    statement.setParameter(QStringLiteral("TEXTO"), u"d'água");
    // The number is written bare in both places of :ID, and the text is quoted with its apostrophe
    // doubled, so d'água becomes 'd''água'.
    EXPECT_EQ(statement.sqlWithValues(),
        QStringLiteral("SELECT ID, ':NAO' AS \"A:B\" FROM TIPOS /* :COMENTARIO */ -- :LINHA\n"
                       "WHERE (2 IS NULL OR ID = 2) AND TEXTO <> 'd''água' ORDER BY ID"));
    Statement datas(connection, QStringLiteral("SELECT 1 FROM RDB$DATABASE WHERE CURRENT_DATE BETWEEN :A AND :B"));
    datas.setParameter(QStringLiteral("A"), QDate(2026, 2, 1));
    // Dates are written as day.month.year, a form Firebird reads without ambiguity, and B, which
    // was never set, appears as NULL.
    EXPECT_EQ(datas.sqlWithValues(),
        QStringLiteral("SELECT 1 FROM RDB$DATABASE WHERE CURRENT_DATE BETWEEN '01.02.2026' AND NULL"));
}

TEST_F(StatementTest, TextLongerThanItsParameterIsFirebirdsTruncationError)
{
    // The column pads to five characters, so 'abc' is stored with two trailing blanks; the pattern
    // %b% has to match that padded text.
    connection.execute(QStringLiteral("INSERT INTO TIPOS (ID, FIXO) VALUES (1, 'abc')"));
    EXPECT_EQ(
        connection
            .select(QStringLiteral("SELECT ID FROM TIPOS WHERE FIXO LIKE :P"), { { QStringLiteral("P"), u"%b%" } })
            .size(),
        1u);
    // The text has 16 characters and FIXO holds 5. Both an assignment and a comparison have to
    // fail: were the text cut to fit, the UPDATE would store a shortened value and the SELECT
    // could match the wrong row.
    for (const char *sql : { "UPDATE TIPOS SET FIXO = :P", "SELECT ID FROM TIPOS WHERE FIXO = :P" }) {
        const Error error = errorOf([&] {
            Statement statement(connection, QString::fromLatin1(sql));
            statement.execute({ { QStringLiteral("P"), u"muito mais longo" } });
        });
        // The error code is compared, since the wording of the server's message is not under the
        // program's control.
        EXPECT_TRUE(error.hasErrorCode(errorcodes::arithmeticException)) << error.message().toStdString();
    }
}

TEST_F(StatementTest, ValueOfWrongTypeIsAnErrorNamingTheParameter)
{
    // Each value is of a kind, a form or a size its column cannot take. 40000 exceeds the SMALLINT
    // limit of 32767, and so does the unscaled 40000 of Decimal { 40000, 2 }, which is 400.00:
    // Firebird keeps NUMERIC(4,2) in 16 bits. "32/13/2026" has the shape of a date but names no
    // day.
    const struct
    {
        const char *column;
        Value value;
    } cases[] = {
        { "INTEIRO", Value(u"doze") },
        { "INTEIRO", Value(QDate(2026, 1, 1)) },
        { "PEQUENO", Value(40000) },
        { "N42", Value(Decimal { 40000, 2 }) },
        { "DIA", Value(12) },
        { "DIA", Value(u"32/13/2026") },
        { "LOGICO", Value(u"talvez") },
        { "TEXTO", Value(true) },
        { "HORA", Value(QDate(2026, 1, 1)) },
        { "MOMENTO", Value(1.5) },
        { "BINARIO", Value(QDate(2026, 1, 1)) },
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.column);
        const Error error = errorOf([&] {
            // arg() replaces both %1, so the parameter carries its column's name, for instance
            // :VALOR_INTEIRO. The message can then be matched against the very parameter of each
            // case.
            connection.execute(QStringLiteral("INSERT INTO TIPOS (ID, %1) VALUES (1, :VALOR_%1)")
                                   .arg(QString::fromLatin1(test.column)),
                { { QStringLiteral("VALOR_") + QString::fromLatin1(test.column), test.value } });
        });
        // Only the start is compared: the explanation after the name depends on the kind of
        // mistake.
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Parâmetro VALOR_") + QString::fromLatin1(test.column)))
            << error.message().toStdString();
    }
    const Error longo = errorOf([&] {
        connection.execute(QStringLiteral("INSERT INTO TIPOS (ID, TEXTO) VALUES (1, :OBJETO)"),
            { { QStringLiteral("OBJETO"), Value(QString(40000, u'a')) } });
    });
    // TEXTO holds 300 characters, yet the message gives 32765, the longest VARCHAR Firebird has.
    // The general limit on a text parameter is therefore reported here, not the size of this
    // column.
    EXPECT_EQ(
        longo.message(), QStringLiteral("Parâmetro OBJETO: texto de 40000 bytes longo demais (o máximo é 32765)"));
    // None of the failed inserts may leave a row.
    EXPECT_EQ(count(QStringLiteral("TIPOS")), 0);
}

TEST_F(StatementTest, ColumnsDescribeTypeSizeScaleOriginAndFlags)
{
    // The statement is never executed in this test: preparing it is enough for columns() to be
    // filled. The list mixes plain columns, an alias, a computed column, an expression and an
    // outer join with a second column called ID.
    Statement statement(connection,
        QStringLiteral(
            "SELECT T.ID, T.N152 AS VALOR, T.TEXTO, T.FIXO, T.MEMO, T.BINARIO, T.DOBRO, T.INTEIRO + 1 AS SOMA,"
            " T.DIA, T.MOMENTO, T.LOGICO, T.DUPLO, T.GRANDE, T.PEQUENO, E.NOME, E.EMPRESA AS ID "
            "FROM TIPOS T LEFT JOIN TABEMPRESA E ON E.EMPRESA = T.ID"));
    const auto &columns = statement.columns();
    // Stops the test if the count is off, because the checks below go by position.
    ASSERT_EQ(columns.size(), 16);
    auto column = [&](int index) { return columns.at(index); };

    EXPECT_EQ(column(0).name, u"ID");
    EXPECT_EQ(column(0).type, FieldType::Integer);
    // ID is declared NOT NULL, and that is what makes a column required.
    EXPECT_TRUE(column(0).required);
    EXPECT_FALSE(column(0).readOnly);
    EXPECT_EQ(column(0).originTable, u"TIPOS");
    EXPECT_EQ(column(0).originColumn, u"ID");

    EXPECT_EQ(column(1).name, u"VALOR");
    EXPECT_EQ(column(1).type, FieldType::Bcd);
    // Precision and scale are those of the declaration, NUMERIC(15,2), not the 18 digits the
    // 64-bit storage could hold.
    EXPECT_EQ(column(1).precision, 15);
    EXPECT_EQ(column(1).scale, 2);
    EXPECT_FALSE(column(1).required);
    // The alias changes the name only; the origin still leads back to the real column.
    EXPECT_EQ(column(1).originColumn, u"N152");

    EXPECT_EQ(column(2).type, FieldType::String);
    EXPECT_EQ(column(2).size, 300);
    EXPECT_EQ(column(3).type, FieldType::FixedChar);
    EXPECT_EQ(column(3).size, 5);
    EXPECT_EQ(column(4).type, FieldType::Memo);
    EXPECT_EQ(column(5).type, FieldType::Blob);

    EXPECT_TRUE(column(6).readOnly); // COMPUTED BY
    // A computed column still belongs to its table although it cannot be written, whereas an
    // expression such as INTEIRO + 1 has no origin at all.
    EXPECT_EQ(column(6).originTable, u"TIPOS");
    EXPECT_TRUE(column(7).readOnly); // expression
    EXPECT_TRUE(column(7).originTable.isEmpty());

    EXPECT_EQ(column(8).type, FieldType::Date);
    EXPECT_EQ(column(9).type, FieldType::DateTime);
    EXPECT_EQ(column(10).type, FieldType::Boolean);
    EXPECT_EQ(column(11).type, FieldType::Float);
    EXPECT_EQ(column(12).type, FieldType::LargeInt);
    EXPECT_EQ(column(13).type, FieldType::SmallInt);

    EXPECT_EQ(column(14).originTable, u"TABEMPRESA");
    EXPECT_EQ(column(14).size, 80);
    EXPECT_FALSE(column(14).required); // outer joined
    EXPECT_EQ(column(15).name, u"ID_1"); // a repeated name gets a suffix
    EXPECT_EQ(column(15).originColumn, u"EMPRESA");
    // The lookup ignores case, and a name that is not there gives -1, not an error.
    EXPECT_EQ(statement.columnIndex(QStringLiteral("valor")), 1);
    EXPECT_EQ(statement.columnIndex(QStringLiteral("NADA")), -1);
}

TEST_F(StatementTest, RowsAffectedAndReturning)
{
    // One value fills both places of :ID.
    for (int id = 1; id <= 3; ++id)
        connection.execute(
            QStringLiteral("INSERT INTO TIPOS (ID, INTEIRO) VALUES (:ID, :ID)"), { { QStringLiteral("ID"), id } });
    // IDs 2 and 3 match. The next statement matches nothing, which is a count of 0 and not an
    // error.
    EXPECT_EQ(connection.execute(QStringLiteral("UPDATE TIPOS SET INTEIRO = 0 WHERE ID > 1")), 2);
    EXPECT_EQ(connection.execute(QStringLiteral("DELETE FROM TIPOS WHERE ID = 99")), 0);

    Statement insert(connection,
        QStringLiteral("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA) VALUES (-1, 1, 7) "
                       "RETURNING PK_TABEMPRESA"));
    // Firebird classes an INSERT with RETURNING like a procedure call: its single row arrives with
    // the execution and not through a cursor. The row still has to be offered through rows().
    EXPECT_EQ(insert.type(), StatementType::ExecuteProcedure);
    EXPECT_TRUE(insert.returnsRows());
    insert.execute();
    ASSERT_EQ(insert.rows().size(), 1u);
    EXPECT_GT(insert.rows()[0][0].toInt64(), 0); // the generator replaced -1
    EXPECT_EQ(insert.rowsAffected(), 1);
}

TEST_F(StatementTest, ProceduresExecutedAndSelected)
{
    // DOBRA ends without SUSPEND and is run by EXECUTE PROCEDURE, giving one row; SERIE suspends
    // once per number and is read like a table. SET TERM changes the terminator so the semicolons
    // inside the bodies do not end the statements.
    database.load(QStringLiteral("SET TERM ^ ;\n"
                                 "CREATE PROCEDURE DOBRA (X INTEGER) RETURNS (Y INTEGER) AS BEGIN Y = :X * 2; END^\n"
                                 "CREATE PROCEDURE SERIE (N INTEGER) RETURNS (I INTEGER) AS BEGIN I = 1; WHILE (I <= "
                                 "N) DO BEGIN SUSPEND; I = I + 1; END END^\n"
                                 "SET TERM ; ^\n"));
    // The script ran through database, not through connection. After the reopening, the statements
    // below are prepared on an attachment that began once the procedures existed.
    connection.close();
    connection.open();
    Statement execute(connection, QStringLiteral("EXECUTE PROCEDURE DOBRA(:X)"));
    execute.execute({ { QStringLiteral("X"), 21 } });
    ASSERT_EQ(execute.rows().size(), 1u);
    EXPECT_EQ(execute.rows()[0][0], Value(42));
    const Rows rows = connection.select(QStringLiteral("SELECT I FROM SERIE(:N)"), { { QStringLiteral("N"), 4 } });
    ASSERT_EQ(rows.size(), 4u);
    // With N = 4 the loop suspends for 1, 2, 3 and 4, so the last row holds 4.
    EXPECT_EQ(rows[3][0], Value(4));
}

TEST_F(StatementTest, PsqlVariablesAreNotParameters)
{
    // The header's :BASE is a parameter of the statement, while :BASE and :V in the body are
    // variables of the block. Treating the body's colons as parameters would break the block, so
    // the search for names has to stop before it.
    Statement block(connection,
        QStringLiteral("EXECUTE BLOCK (BASE INTEGER = :BASE) RETURNS (R INTEGER) AS DECLARE VARIABLE V INTEGER; "
                       "BEGIN V = :BASE + 1; R = :V; SUSPEND; END"));
    EXPECT_EQ(block.parameterNames(), QStringList { QStringLiteral("BASE") });
    block.execute({ { QStringLiteral("BASE"), 9 } });
    ASSERT_EQ(block.rows().size(), 1u);
    EXPECT_EQ(block.rows()[0][0], Value(10));

    // No values are passed: the :A in the procedure's body must reach the server as it stands.
    connection.execute(
        QStringLiteral("CREATE PROCEDURE P_VAR (A INTEGER) RETURNS (B INTEGER) AS BEGIN B = :A; SUSPEND; END"));
    EXPECT_EQ(connection.select(QStringLiteral("SELECT B FROM P_VAR(5)"))[0][0], Value(5));
}

TEST_F(StatementTest, FetchesManyRows)
{
    // One block inserts all the rows on the server, with IDs 0 to 4999, which saves 5000 separate
    // statements.
    connection.execute(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 5000) DO BEGIN "
        "INSERT INTO TIPOS (ID, TEXTO, N152) VALUES (:I, 'linha ' || :I, :I / 100.00); I = I + 1; END END"));
    Statement statement(connection, QStringLiteral("SELECT ID, TEXTO, N152 FROM TIPOS ORDER BY ID"));
    statement.execute();
    ASSERT_EQ(statement.rows().size(), 5000u);
    // For a SELECT the count is the number of rows fetched.
    EXPECT_EQ(statement.rowsAffected(), 5000);
    EXPECT_EQ(statement.rows()[4999][1], Value(u"linha 4999"));
    // 4999 / 100.00 is 49.99, which is 4999 with scale 2.
    EXPECT_EQ(statement.rows()[4999][2], Value(Decimal { 4999, 2 }));
    // Hands the rows over to the caller and leaves the statement with none, which the last check
    // confirms.
    const Rows taken = statement.takeRows();
    EXPECT_EQ(taken.size(), 5000u);
    EXPECT_TRUE(statement.rows().empty());
}

} // namespace

/*
 * Prepares and runs one SQL statement on a Firebird connection and keeps its rows in memory.
 * Setting the SQL translates the named parameters; preparing asks the server for the message
 * layouts; executing encodes the values into an input message, runs it and decodes each output
 * message into a row. A run uses the active transaction of the statement or connection, else the
 * connection's shared read transaction for a plain SELECT, else an automatic one committed at
 * once. Field offsets hold just for the metadata they were read from, so metadata, descriptions
 * and buffer change together. Column details from the system tables are added on demand and cached
 * on the connection until DDL runs here.
 */
#include "statement.h"

#include "catalog_p.h"
#include "firebird_p.h"
#include "platform/os/errormessage.h"
#include "sqlparameters.h"
#include "transaction.h"

#include <QHash>

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace platform::db {

using data::Decimal;
using data::FieldDef;
using data::FieldType;
using data::Value;
using detail::Status;

namespace {

// Longest text, in encoded bytes, that is sent as a VARCHAR parameter; fillInput refuses more.
constexpr unsigned maxTextLength = 32765;
constexpr int julianDayOfDateZero = 2400001; // ISC_DATE 0 is 1858-11-17
// Character set OCTETS: CHAR and VARCHAR columns in it hold raw bytes and are returned as bytes,
// not decoded as text.
constexpr int charsetOctets = 1;

// How a column's cells are read from the message buffer.
enum class Decode {
    Short,
    Long,
    Int64,
    ScaledShort,
    ScaledLong,
    ScaledInt64,
    Float,
    Double,
    Date,
    Time,
    Timestamp,
    FixedText,
    VaryingText,
    FixedBytes,
    VaryingBytes,
    TextBlob,
    BinaryBlob,
    Boolean,
    Null,
};

// Converts the byte lengths of a message to characters: a VARCHAR(20) in UTF8 has length 80, and
// 80 / 4 gives 20. Character sets not listed count as one byte.
unsigned bytesPerCharacter(unsigned charset)
{
    switch (charset) {
    case 3: // UNICODE_FSS
        return 3;
    case 4: // UTF8
        return 4;
    case 5: // SJIS_0208
    case 6: // EUCJ_0208
    case 44: // KSC_5601
    case 56: // BIG_5
    case 57: // GB_2312
        return 2;
    default:
        return 1;
    }
}

// Where one value sits in a message buffer and how it is stored. The length is in bytes, and
// offset and nullOffset count from the start of the buffer.
struct MessageField
{
    unsigned type = 0;
    int subType = 0;
    int scale = 0;
    unsigned length = 0;
    unsigned charset = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
};

MessageField describeField(Firebird::IMessageMetadata *metadata, Status &status, unsigned index)
{
    MessageField field;
    // The lowest bit of a Firebird type code marks a nullable field; it is cleared so that the
    // type compares equal to the SQL_ constants.
    field.type = metadata->getType(&status, index) & ~1u;
    field.subType = metadata->getSubType(&status, index);
    field.scale = metadata->getScale(&status, index);
    field.length = metadata->getLength(&status, index);
    // The low byte is the character set; the bits above it carry the collation, which would defeat
    // the comparisons made here.
    field.charset = metadata->getCharSet(&status, index) & 0xFF;
    field.offset = metadata->getOffset(&status, index);
    field.nullOffset = metadata->getNullOffset(&status, index);
    status.check();
    return field;
}

// Names a type for error messages. Firebird scales are negative, so a SQL_LONG with scale -2 reads
// NUMERIC(9,2); the 4, 9 and 18 are what the storage holds, as the declared precision is not in
// the message.
QString typeName(const MessageField &field)
{
    switch (field.type) {
    case SQL_SHORT:
        return field.scale ? QStringLiteral("NUMERIC(4,%1)").arg(-field.scale) : QStringLiteral("SMALLINT");
    case SQL_LONG:
        return field.scale ? QStringLiteral("NUMERIC(9,%1)").arg(-field.scale) : QStringLiteral("INTEGER");
    case SQL_INT64:
        return field.scale ? QStringLiteral("NUMERIC(18,%1)").arg(-field.scale) : QStringLiteral("BIGINT");
    case SQL_FLOAT:
        return QStringLiteral("FLOAT");
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return QStringLiteral("DOUBLE PRECISION");
    case SQL_TYPE_DATE:
        return QStringLiteral("DATE");
    case SQL_TYPE_TIME:
        return QStringLiteral("TIME");
    case SQL_TIMESTAMP:
        return QStringLiteral("TIMESTAMP");
    case SQL_TEXT:
        return QStringLiteral("CHAR");
    case SQL_VARYING:
        return QStringLiteral("VARCHAR");
    case SQL_BLOB:
        return field.subType == 1 ? QStringLiteral("BLOB SUB_TYPE TEXT") : QStringLiteral("BLOB");
    case SQL_BOOLEAN:
        return QStringLiteral("BOOLEAN");
    case SQL_NULL:
        return QStringLiteral("NULL");
    default:
        return QStringLiteral("type %1").arg(field.type);
    }
}

// The words complete the Portuguese sentence of refuseValue after "um valor", as in "um valor de
// texto".
QString kindName(Value::Kind kind)
{
    switch (kind) {
    case Value::Kind::Null:
        return QStringLiteral("nulo");
    case Value::Kind::Boolean:
        return QStringLiteral("lógico");
    case Value::Kind::Integer:
        return QStringLiteral("inteiro");
    case Value::Kind::Decimal:
        return QStringLiteral("decimal");
    case Value::Kind::Float:
        return QStringLiteral("de ponto flutuante");
    case Value::Kind::Text:
        return QStringLiteral("de texto");
    case Value::Kind::Bytes:
        return QStringLiteral("binário");
    case Value::Kind::Date:
        return QStringLiteral("de data");
    case Value::Kind::Time:
        return QStringLiteral("de hora");
    case Value::Kind::DateTime:
        return QStringLiteral("de data e hora");
    }
    return {};
}

// Firebird counts days from its own day zero and Qt takes Julian days, so the two differ by a
// constant: ISC_DATE 1 becomes Julian day 2400002, which is 1858-11-18.
QDate dateOf(ISC_DATE date)
{
    return QDate::fromJulianDay(qint64(date) + julianDayOfDateZero);
}

// ISC_TIME counts ten-thousandths of a second and QTime milliseconds, so the last digit is cut
// off: 12345 becomes 1234 ms.
QTime timeOf(ISC_TIME time)
{
    return QTime::fromMSecsSinceStartOfDay(int(time / 10));
}

ISC_DATE iscDate(QDate date)
{
    return ISC_DATE(date.toJulianDay() - julianDayOfDateZero);
}

// The inverse of timeOf; the ten-thousandths digit it writes is 0, as in 1234 ms giving 12340.
ISC_TIME iscTime(QTime time)
{
    return ISC_TIME(time.msecsSinceStartOfDay()) * 10;
}

// Copies the bytes instead of casting the pointer, so neither alignment nor aliasing rules depend
// on where the field lies in the buffer.
template <typename T> T read(const unsigned char *buffer, unsigned offset)
{
    T value;
    std::memcpy(&value, buffer + offset, sizeof(T));
    return value;
}

// Writes sizeof(T) bytes, so callers name T explicitly to match the field's type; a wider T would
// run into the next field.
template <typename T> void write(unsigned char *buffer, unsigned offset, T value)
{
    std::memcpy(buffer + offset, &value, sizeof(T));
}

// The choice is made once per column at prepare time, and decodeRow then switches on the result
// for each row. An unsupported type therefore fails the prepare, before anything runs.
Decode decodeOf(const MessageField &field)
{
    switch (field.type) {
    case SQL_SHORT:
        return field.scale ? Decode::ScaledShort : Decode::Short;
    case SQL_LONG:
        return field.scale ? Decode::ScaledLong : Decode::Long;
    case SQL_INT64:
        return field.scale ? Decode::ScaledInt64 : Decode::Int64;
    case SQL_FLOAT:
        return Decode::Float;
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return Decode::Double;
    case SQL_TYPE_DATE:
        return Decode::Date;
    case SQL_TYPE_TIME:
        return Decode::Time;
    case SQL_TIMESTAMP:
        return Decode::Timestamp;
    case SQL_TEXT:
        return field.charset == charsetOctets ? Decode::FixedBytes : Decode::FixedText;
    case SQL_VARYING:
        return field.charset == charsetOctets ? Decode::VaryingBytes : Decode::VaryingText;
    case SQL_BLOB:
        return field.subType == 1 ? Decode::TextBlob : Decode::BinaryBlob;
    case SQL_BOOLEAN:
        return Decode::Boolean;
    case SQL_NULL:
        return Decode::Null;
    default:
        throw Error(QStringLiteral("Column type %1 is not supported").arg(typeName(field)));
    }
}

// Describes a column from the message alone. A NUMERIC(5,2) stored as SQL_LONG comes out here as
// Bcd with precision 9 and scale 2; completeColumns later replaces the 9 by the declared 5 where
// the system tables give it.
void describeType(FieldDef &def, const MessageField &field)
{
    switch (field.type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        if (field.scale != 0) {
            def.type = FieldType::Bcd;
            def.precision = field.type == SQL_SHORT ? 4 : field.type == SQL_LONG ? 9 : 18;
            def.scale = -field.scale;
        } else {
            def.type = field.type == SQL_SHORT ? FieldType::SmallInt
                : field.type == SQL_LONG       ? FieldType::Integer
                                               : FieldType::LargeInt;
        }
        break;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        def.type = FieldType::Float;
        break;
    case SQL_TYPE_DATE:
        def.type = FieldType::Date;
        break;
    case SQL_TYPE_TIME:
        def.type = FieldType::Time;
        break;
    case SQL_TIMESTAMP:
        def.type = FieldType::DateTime;
        break;
    case SQL_TEXT:
        def.type = FieldType::FixedChar;
        def.size = int(field.length / bytesPerCharacter(field.charset));
        break;
    case SQL_VARYING:
        def.type = FieldType::String;
        def.size = int(field.length / bytesPerCharacter(field.charset));
        break;
    case SQL_BLOB:
        def.type = field.subType == 1 ? FieldType::Memo : FieldType::Blob;
        break;
    case SQL_BOOLEAN:
        def.type = FieldType::Boolean;
        break;
    // In prepareIn decodeOf has already thrown for the types it does not know, so of the server's
    // types SQL_NULL is what arrives here.
    default:
        def.type = FieldType::Unknown;
        break;
    }
}

// Releases an interface whose closing call failed (the call releases it on success).
template <typename T> void releaseAfterFailure(T *object, Status &status)
{
    // The status is reset too, so that a failure already dealt with does not linger in it.
    if (status.failed()) {
        object->release();
        status.reset();
    }
}

struct Column
{
    MessageField field;
    Decode decode = Decode::Null;
};

// A transaction of one statement: committed by commit(), rolled back when left without.
class AutomaticTransaction
{
public:
    // Starts the transaction with the connection's lock timeout. If the start fails, the check
    // throws out of the constructor and there is nothing to roll back.
    explicit AutomaticTransaction(Connection &connection)
        : m_connection(connection)
    {
        Status status(&connection);
        const std::vector<unsigned char> parameters
            = detail::transactionParameters(connection.params().lockTimeoutSeconds);
        m_transaction
            = connection.attachment()->startTransaction(&status, unsigned(parameters.size()), parameters.data());
        status.check();
    }
    ~AutomaticTransaction()
    {
        // commit() clears the pointer, so a committed transaction is not rolled back here.
        if (!m_transaction)
            return;
        // A failed rollback is not raised, since this often runs while another error is already
        // unwinding.
        Status status;
        m_transaction->rollback(&status);
        releaseAfterFailure(m_transaction, status);
    }
    AutomaticTransaction(const AutomaticTransaction &) = delete;
    AutomaticTransaction &operator=(const AutomaticTransaction &) = delete;

    Firebird::ITransaction *handle() const { return m_transaction; }
    void commit()
    {
        Status status(&m_connection);
        m_transaction->commit(&status);
        try {
            status.check(); // on failure the destructor rolls back
        } catch (const Error &error) {
            // When the connection breaks during the commit, the client cannot tell whether the
            // server carried it out. A type of its own lets callers tell this from a commit that
            // was refused.
            if (error.isConnectionLost())
                throw UnconfirmedCommit(error);
            throw;
        }
        // A successful commit has released the interface; keeping the pointer would make the
        // destructor use it again.
        m_transaction = nullptr;
    }

private:
    Connection &m_connection;
    Firebird::ITransaction *m_transaction = nullptr;
};

} // namespace

// Owns the server statement, the metadata of both messages and their buffers. inputs and outputs
// hold offsets into the matching buffer, one entry per "?" and per result column.
struct Statement::Prepared
{
    Firebird::IStatement *statement = nullptr;
    unsigned type = 0;
    Firebird::IMessageMetadata *input = nullptr;
    Firebird::IMessageMetadata *output = nullptr;
    std::vector<MessageField> inputs;
    std::vector<Column> outputs;
    std::unique_ptr<unsigned char[]> inputBuffer;
    std::unique_ptr<unsigned char[]> outputBuffer;
    unsigned outputLength = 0;

    ~Prepared() { release(); }

    // Has to run again whenever input is replaced: the offsets and the message length may differ,
    // and the old buffer may be too small.
    void describeInput(Status &status)
    {
        const unsigned count = input->getCount(&status);
        const unsigned length = input->getMessageLength(&status);
        status.check();
        inputs.clear();
        for (unsigned index = 0; index < count; ++index)
            inputs.push_back(describeField(input, status, index));
        inputBuffer.reset(new unsigned char[std::max(length, 1u)]()); // zeroed: padding goes to the server too
    }

    // The pointers are cleared as they are released, so a second call finds nothing to do. Freeing
    // the statement releases it on success; after a failure releaseAfterFailure does.
    void release()
    {
        if (input)
            input->release();
        if (output)
            output->release();
        input = output = nullptr;
        if (statement) {
            Status status;
            statement->free(&status);
            releaseAfterFailure(statement, status);
            statement = nullptr;
        }
    }
};

namespace {

// Adopts the input metadata with fixed-length texts sent as VARCHAR (no padding needed) and texts longer than
// the parameter declares where lengths asks for it (so that a longer value compares, or fails, as Firebird
// decides). Returns a new reference.
Firebird::IMessageMetadata *adoptInputMetadata(
    Firebird::IMessageMetadata *metadata, Status &status, const std::vector<unsigned> &lengths = {})
{
    // The first pass merely looks whether anything has to change. If not, the same metadata is
    // returned with one more reference, so the caller owns a reference in both cases and releases
    // it the same way.
    const unsigned count = metadata->getCount(&status);
    status.check();
    bool changes = false;
    for (unsigned index = 0; index < count; ++index) {
        const unsigned type = metadata->getType(&status, index) & ~1u;
        if (type == SQL_TEXT || (index < lengths.size() && lengths[index] > metadata->getLength(&status, index)))
            changes = true;
    }
    status.check();
    if (!changes) {
        metadata->addRef();
        return metadata;
    }
    Firebird::IMetadataBuilder *builder = metadata->getBuilder(&status);
    status.check();
    // Stops at the first failure instead of throwing, so that the builder is released before the
    // check below raises the error.
    for (unsigned index = 0; index < count && !status.failed(); ++index) {
        const unsigned type = metadata->getType(&status, index) & ~1u;
        if (type == SQL_TEXT)
            builder->setType(&status, index, SQL_VARYING);
        // A length of 0, or an index beyond the vector, leaves the declared length as it is; the
        // prepare passes no lengths at all.
        if (index < lengths.size() && lengths[index] > metadata->getLength(&status, index))
            builder->setLength(&status, index, lengths[index]);
    }
    Firebird::IMessageMetadata *adopted = status.failed() ? nullptr : builder->getMetadata(&status);
    builder->release();
    status.check();
    return adopted;
}

QByteArray readBlob(Connection &connection, Firebird::ITransaction *transaction, const unsigned char *id)
{
    Status status(&connection);
    ISC_QUAD blobId;
    // Copied out of the message because the id there need not be aligned for an ISC_QUAD.
    std::memcpy(&blobId, id, sizeof(blobId));
    Firebird::IBlob *blob = connection.attachment()->openBlob(&status, transaction, &blobId, 0, nullptr);
    status.check();
    QByteArray content;
    char segment[32768];
    for (;;) {
        unsigned length = 0;
        const int result = blob->getSegment(&status, sizeof(segment), segment, &length);
        // RESULT_SEGMENT means that the buffer was filled before the segment ended; the rest comes
        // with the next call, so both results append what arrived and read on.
        if (result == Firebird::IStatus::RESULT_OK || result == Firebird::IStatus::RESULT_SEGMENT) {
            content.append(segment, length);
            continue;
        }
        if (result == Firebird::IStatus::RESULT_NO_DATA)
            break;
        // The error is built before the blob is released, and the release is needed because the
        // blob was not closed.
        Error error = detail::errorFromStatus(&status, &connection);
        blob->release();
        throw error;
    }
    blob->close(&status);
    if (status.failed()) {
        Error error = detail::errorFromStatus(&status, &connection);
        blob->release();
        throw error;
    }
    return content;
}

// Creates a blob in the given transaction and returns its id, which is what the input message
// carries. Empty content writes no segment but still makes a blob, so it is stored as empty and
// not as NULL.
ISC_QUAD writeBlob(Connection &connection, Firebird::ITransaction *transaction, const QByteArray &content)
{
    Status status(&connection);
    ISC_QUAD blobId {};
    Firebird::IBlob *blob = connection.attachment()->createBlob(&status, transaction, &blobId, 0, nullptr);
    status.check();
    constexpr qsizetype segmentSize = 32768;
    // Content goes in pieces of at most 32768 bytes: 70000 bytes become 32768, 32768 and 4464.
    for (qsizetype offset = 0; offset < content.size() && !status.failed(); offset += segmentSize) {
        const qsizetype length = std::min(segmentSize, content.size() - offset);
        blob->putSegment(&status, unsigned(length), content.constData() + offset);
    }
    if (!status.failed())
        blob->close(&status);
    if (status.failed()) {
        // Taken before the cancel, which has a status of its own, so that the caller sees why the
        // write failed and not how the clean-up went.
        Error error = detail::errorFromStatus(&status, &connection);
        Status cancelStatus;
        blob->cancel(&cancelStatus);
        releaseAfterFailure(blob, cancelStatus);
        throw error;
    }
    return blobId;
}

} // namespace

// Registers with the connection; the destructor removes the entry, so the connection is not left
// with a pointer to a dead statement.
Statement::Statement(Connection &connection)
    : m_connection(&connection)
{
    connection.registerStatement(this);
}

Statement::Statement(Connection &connection, const QString &sql)
    : Statement(connection)
{
    setSql(sql);
}

Statement::~Statement()
{
    // The server statement is freed first, while the statement is still registered. m_connection
    // may be null by now, which requireConnection reports as a connection that no longer exists.
    release();
    if (m_connection)
        m_connection->unregisterStatement(this);
}

namespace {

// One hook for the whole process, shared by all connections. No lock guards it, so it is to be set
// while no other thread runs statements.
std::function<void(const Statement &)> &statementTrace()
{
    static std::function<void(const Statement &)> trace;
    return trace;
}

QString literal(const Value &value)
{
    switch (value.kind()) {
    case Value::Kind::Null:
        return QStringLiteral("NULL");
    case Value::Kind::Date:
        // In a Qt date format two single quotes stand for one literal quote, so 5 March 2024 gives
        // '05.03.2024' with its quotes; Firebird reads the dotted form as day, month, year.
        return value.toDate().toString(QStringLiteral("''dd.MM.yyyy''"));
    case Value::Kind::Text:
    case Value::Kind::Time:
    case Value::Kind::DateTime:
        return u'\'' + QString(value.toString()).replace(u'\'', QStringLiteral("''")) + u'\'';
    default:
        return value.toString();
    }
}

} // namespace

void Statement::setSql(const QString &sql, bool namedParameters)
{
    // Parsed before anything is changed, because a "?" in the text throws; the previous SQL and
    // its prepared statement are then still intact. Without named parameters the text goes to the
    // server as it is, and prepareIn then refuses it if it contains a parameter.
    ParsedSql parsed = namedParameters ? parseNamedParameters(sql) : ParsedSql { sql, {}, {} };
    release();
    m_sql = sql;
    m_preparedSql = std::move(parsed.sql);
    m_parameterNames = std::move(parsed.names);
    m_parameterSlots = std::move(parsed.parameterSlots);
    m_parameterPositions = std::move(parsed.parameterPositions);
    // One value per distinct name, all null, in the order of m_parameterNames; a name used twice
    // shares its value.
    m_parameterValues.assign(m_parameterNames.size(), Value());
    m_columns.clear();
    m_rows.clear();
    m_rowsAffected = 0;
}

void Statement::prepare(const QString &sql)
{
    setSql(sql);
    prepare();
}

// Uses the same order of transactions as execute. Calling it again on a prepared statement does
// nothing, so a changed text has to come in through setSql, which drops the old statement.
void Statement::prepare()
{
    requireConnection();
    if (isPrepared())
        return;
    if (Transaction *transaction = activeTransaction()) {
        prepareIn(transaction->handle());
        return;
    }
    // A statement of a connection that shares its reads is prepared in the shared read transaction.
    if (sharedReadTransaction() || isPrepared())
        return;
    // Reached when nothing was prepared above. sharedReadTransaction may return null and still
    // have prepared a statement that proved not to be a plain read, hence the second isPrepared
    // test.
    AutomaticTransaction automatic(*m_connection);
    prepareIn(automatic.handle());
    // The prepared statement outlives this transaction; each execution is given a transaction of
    // its own choosing.
    automatic.commit();
}

bool Statement::isPrepared() const
{
    return m_prepared && m_prepared->statement;
}

// Prepares on demand, because the kind is what the server reports and not something read from the
// text; the call may therefore reach the server and throw.
StatementType Statement::type()
{
    requireConnection();
    if (!isPrepared())
        prepare();
    switch (m_prepared->type) {
    case isc_info_sql_stmt_select:
    case isc_info_sql_stmt_select_for_upd:
        return StatementType::Select;
    case isc_info_sql_stmt_insert:
        return StatementType::Insert;
    case isc_info_sql_stmt_update:
        return StatementType::Update;
    case isc_info_sql_stmt_delete:
        return StatementType::Delete;
    case isc_info_sql_stmt_exec_procedure:
        return StatementType::ExecuteProcedure;
    case isc_info_sql_stmt_ddl:
        return StatementType::Ddl;
    default:
        return StatementType::Other;
    }
}

// Frees the server side only. The SQL, the parameter values and the rows stay, so the next call
// that needs it can prepare the same text again.
void Statement::release()
{
    m_prepared.reset();
    m_columnsComplete = false;
}

void Statement::requireConnection() const
{
    if (!m_connection)
        throw Error(QStringLiteral("The statement's connection no longer exists"));
    m_connection->requireOpen();
}

Transaction *Statement::activeTransaction() const
{
    // A transaction set on the statement takes the place of the default one even when it is not
    // active: the answer is then null, and the run goes to a shared read or an automatic
    // transaction.
    if (m_transaction) {
        if (m_transaction->connection() != m_connection)
            throw Error(QStringLiteral("The statement's transaction belongs to another connection"));
        return m_transaction->isActive() ? m_transaction : nullptr;
    }
    Transaction &fallback = m_connection->defaultTransaction();
    return fallback.isActive() ? &fallback : nullptr;
}

// The connection's shared read transaction when the statement would otherwise run in an automatic one and only
// reads; the statement is prepared in it. nullptr when it goes to an automatic transaction.
Transaction *Statement::sharedReadTransaction()
{
    // m_mayWrite keeps the statement out of the shared transaction altogether, so it is not even
    // prepared there.
    if (m_mayWrite || !m_connection->sharesReads())
        return nullptr;
    Transaction *reads = m_connection->sharedReadTransaction();
    // Whether the statement is a read is known from the server's answer, so it is prepared before
    // the decision. If it is not one, the prepared statement is kept and runs in an automatic
    // transaction.
    if (!isPrepared())
        prepareIn(reads->handle());
    return isRead() ? reads : nullptr;
}

// A SELECT without FOR UPDATE (which may lock rows); a statement that returns rows from EXECUTE BLOCK or EXECUTE
// PROCEDURE may write and is not one.
bool Statement::isRead() const
{
    return m_prepared->type == isc_info_sql_stmt_select;
}

// Builds everything in a local Prepared and moves it into place at the end. A throw on the way
// frees the partial one and leaves the former statement and columns as they were.
void Statement::prepareIn(Firebird::ITransaction *transaction)
{
    if (m_preparedSql.trimmed().isEmpty())
        throw Error(QStringLiteral("No SQL to prepare"));
    Status status(m_connection);
    auto prepared = std::make_unique<Prepared>();
    // The server gets bytes in the connection's character set, so the length passed along is that
    // of the encoded text, not of the QString.
    const QByteArray text = m_connection->encode(m_preparedSql);
    prepared->statement = m_connection->attachment()->prepare(&status, transaction, unsigned(text.size()),
        text.constData(), unsigned(m_connection->params().dialect), Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    status.check();

    prepared->type = prepared->statement->getType(&status);
    status.check();
    // Such a statement would start or end a transaction without its Transaction object knowing,
    // and that object's state would no longer match the server's.
    switch (prepared->type) {
    case isc_info_sql_stmt_start_trans:
    case isc_info_sql_stmt_commit:
    case isc_info_sql_stmt_rollback:
        throw Error(QStringLiteral("Transactions are controlled through Transaction, not by SQL: %1").arg(m_sql));
    default:
        break;
    }

    Firebird::IMessageMetadata *input = prepared->statement->getInputMetadata(&status);
    status.check();
    // adoptInputMetadata returns a reference of its own, so the one from the server is released on
    // both paths.
    try {
        prepared->input = adoptInputMetadata(input, status);
    } catch (...) {
        input->release();
        throw;
    }
    input->release();
    prepared->describeInput(status);
    // fillInput pairs field number n with slot number n, so the server's count must equal the
    // number of marks found in the text. With named parameters switched off, a "?" gives 1 against
    // 0 and ends here.
    if (prepared->inputs.size() != m_parameterSlots.size()) {
        throw Error(QStringLiteral("The statement has %1 parameters where %2 were named: %3")
                        .arg(prepared->inputs.size())
                        .arg(m_parameterSlots.size())
                        .arg(m_sql));
    }

    prepared->output = prepared->statement->getOutputMetadata(&status);
    status.check();
    const unsigned count = prepared->output->getCount(&status);
    prepared->outputLength = prepared->output->getMessageLength(&status);
    status.check();
    // At least one byte, so that a statement without output has a buffer too; decodeRow and the
    // cursor use it without a null test.
    prepared->outputBuffer.reset(new unsigned char[std::max(prepared->outputLength, 1u)]());
    prepared->outputs.resize(count);
    data::FieldDefs columns;
    columns.reserve(count);
    QHash<QString, int> nameCounts;
    for (unsigned index = 0; index < count; ++index) {
        Column &column = prepared->outputs[index];
        column.field = describeField(prepared->output, status, index);
        column.decode = decodeOf(column.field);

        FieldDef def;
        QString name = QString::fromUtf8(prepared->output->getAlias(&status, index));
        // Repeated names (two tables' ID) become ID, ID_1, ... so that every column has its own name.
        const int seen = nameCounts[name.toUpper()]++;
        // The count ignores case while the name keeps its spelling: ID, id, ID become ID, id_1,
        // ID_2.
        if (seen > 0)
            name += QStringLiteral("_%1").arg(seen);
        def.name = name;
        def.originTable = QString::fromUtf8(prepared->output->getRelation(&status, index));
        def.originColumn = QString::fromUtf8(prepared->output->getField(&status, index));
        def.required = !prepared->output->isNullable(&status, index);
        status.check();
        describeType(def, column.field);
        if (def.originTable.isEmpty()) {
            def.readOnly = true; // an expression
            def.originColumn.clear();
        }
        columns.append(def);
    }
    // Nothing below can leave the two out of step: the statement and its column list change
    // together, and the details from the system tables count as outstanding again.
    m_prepared = std::move(prepared);
    m_columns = std::move(columns);
    m_columnsComplete = false;
}

int Statement::parameterIndex(const QString &name) const
{
    // A name given as the statement keeps it (upper case, no colon) is found without making a key.
    if (const qsizetype exact = m_parameterNames.indexOf(name); exact >= 0)
        return int(exact);
    // Accepts the name as people write it: " :id" is trimmed, loses its colon and becomes ID. An
    // unknown name gives -1, which the callers turn into an Error.
    QString key = name.trimmed();
    if (key.startsWith(u':'))
        key.remove(0, 1);
    return int(m_parameterNames.indexOf(key.toUpper()));
}

// Just stores the value. Whether it suits the column is decided in fillInput at execution, when
// the field types are known, and it is then written to every "?" of that name.
void Statement::setParameter(const QString &name, const Value &value)
{
    const int index = parameterIndex(name);
    if (index < 0)
        throw Error(QStringLiteral("Unknown parameter \"%1\" in: %2").arg(name, m_sql));
    m_parameterValues[index] = value;
}

// Names not in the list keep their earlier values. An unknown name throws, and the values set
// before it stay set.
void Statement::setParameters(const Parameters &parameters)
{
    for (const auto &[name, value] : parameters)
        setParameter(name, value);
}

const Value &Statement::parameter(const QString &name) const
{
    const int index = parameterIndex(name);
    if (index < 0)
        throw Error(QStringLiteral("Unknown parameter \"%1\" in: %2").arg(name, m_sql));
    return m_parameterValues[index];
}

// Sets the values back to null but keeps the names, so the next run sends NULL for whatever is not
// set again.
void Statement::clearParameters()
{
    std::fill(m_parameterValues.begin(), m_parameterValues.end(), Value());
}

void Statement::execute(const Parameters &parameters)
{
    setParameters(parameters);
    execute();
}

// Picks the transaction, prepares if needed, runs, and then reports to the observers. A failure
// leaves by exception before they are called, so they see successful runs, and for an automatic
// transaction committed ones.
void Statement::execute()
{
    requireConnection();
    // The old result goes before the run, so that a failure does not leave rows of an earlier
    // execution behind.
    m_rows.clear();
    m_rowsAffected = 0;
    if (Transaction *transaction = activeTransaction()) {
        if (!isPrepared())
            prepareIn(transaction->handle());
        runIn(transaction->handle());
    } else if (Transaction *reads = sharedReadTransaction()) {
        runIn(reads->handle());
    } else {
        AutomaticTransaction automatic(*m_connection);
        // Often false here: sharedReadTransaction may already have prepared the statement before
        // it declined it.
        if (!isPrepared())
            prepareIn(automatic.handle());
        runIn(automatic.handle());
        // By now the rows are fetched and their blobs read, so the result does not depend on the
        // transaction any longer.
        automatic.commit();
    }
    if (m_connection->m_statementObserver)
        m_connection->m_statementObserver(*this);
    if (statementTrace())
        statementTrace()(*this);
}

// Returns the hook that was set before, so that a caller can put it back afterwards.
std::function<void(const Statement &)> Statement::setTrace(std::function<void(const Statement &)> trace)
{
    return std::exchange(statementTrace(), std::move(trace));
}

// Works from the parsed text and the current values without preparing. The literals come in the
// order of the names, which is the order withLiterals looks them up in.
QString Statement::sqlWithValues() const
{
    QStringList literals;
    for (const Value &value : m_parameterValues)
        literals.append(literal(value));
    return withLiterals({ m_preparedSql, m_parameterNames, m_parameterSlots, m_parameterPositions }, literals);
}

void Statement::runIn(Firebird::ITransaction *transaction)
{
    // Has to come before the buffer is used below: a long text can replace the input metadata and
    // its buffer, and blob parameters are created in this transaction.
    fillInput(transaction);
    Prepared &prepared = *m_prepared;
    Status status(m_connection);
    switch (prepared.type) {
    case isc_info_sql_stmt_select:
    case isc_info_sql_stmt_select_for_upd:
        fetchAll(transaction);
        // For a query the count is the number of rows fetched, not one reported by the server.
        m_rowsAffected = qint64(m_rows.size());
        return;
    case isc_info_sql_stmt_exec_procedure: {
        // Firebird reports this type for EXECUTE PROCEDURE and also for forms such as INSERT ...
        // VALUES ... RETURNING. They return one row, which arrives in the output message of the
        // execute call itself, so no cursor is opened.
        const bool returns = !prepared.outputs.empty();
        prepared.statement->execute(&status, transaction, prepared.input, prepared.inputBuffer.get(),
            returns ? prepared.output : nullptr, returns ? prepared.outputBuffer.get() : nullptr);
        status.check();
        m_rowsAffected = qint64(prepared.statement->getAffectedRecords(&status));
        status.check();
        if (returns) {
            m_rows.push_back(decodeRow(transaction));
        }
        return;
    }
    default:
        prepared.statement->execute(&status, transaction, prepared.input, prepared.inputBuffer.get(), nullptr, nullptr);
        status.check();
        if (prepared.type == isc_info_sql_stmt_ddl) {
            // DDL may have changed any table's columns, so the connection's whole cache is dropped
            // and completeColumns reads again what it needs.
            m_connection->m_catalog->relations.clear();
        } else {
            m_rowsAffected = qint64(prepared.statement->getAffectedRecords(&status));
            status.check();
        }
        return;
    }
}

namespace {

[[noreturn]] void refuseValue(const QString &name, const Value &value, const MessageField &field)
{
    throw Error(QStringLiteral("Parâmetro %1: um valor %2 não pode ser enviado como %3")
                    .arg(name, kindName(value.kind()), typeName(field)));
}

// A date, time or timestamp parameter's value into the input message.
void writeMoment(unsigned char *buffer, const MessageField &field, const Value &value, const QString &name)
{
    switch (field.type) {
    case SQL_TYPE_DATE: {
        // A date with a time is accepted and only its date part is sent; a text is converted by
        // the value itself.
        if (value.kind() != Value::Kind::Date && value.kind() != Value::Kind::DateTime
            && value.kind() != Value::Kind::Text)
            refuseValue(name, value, field);
        const QDate date = value.toDate();
        // Catches a text that is no date. The kind was acceptable, but an invalid QDate would turn
        // into a meaningless day number.
        if (!date.isValid())
            refuseValue(name, value, field);
        write<ISC_DATE>(buffer, field.offset, iscDate(date));
        break;
    }
    case SQL_TYPE_TIME: {
        if (value.kind() != Value::Kind::Time && value.kind() != Value::Kind::DateTime
            && value.kind() != Value::Kind::Text)
            refuseValue(name, value, field);
        const QTime time = value.toTime();
        if (!time.isValid())
            refuseValue(name, value, field);
        write<ISC_TIME>(buffer, field.offset, iscTime(time));
        break;
    }
    case SQL_TIMESTAMP: {
        if (value.kind() != Value::Kind::DateTime && value.kind() != Value::Kind::Date
            && value.kind() != Value::Kind::Text)
            refuseValue(name, value, field);
        // A date alone stands for the start of that day.
        const QDateTime moment = value.kind() == Value::Kind::Date ? value.toDate().startOfDay() : value.toDateTime();
        if (!moment.isValid())
            refuseValue(name, value, field);
        ISC_TIMESTAMP stamp;
        stamp.timestamp_date = iscDate(moment.date());
        stamp.timestamp_time = iscTime(moment.time());
        write<ISC_TIMESTAMP>(buffer, field.offset, stamp);
        break;
    }
    }
}

// One parameter's value into the input message at its field; `text` is its encoded text for a text parameter.
void writeParameter(unsigned char *buffer, const MessageField &field, const Value &value, const QString &name,
    const QByteArray &text, Connection &connection, Firebird::ITransaction *transaction)
{
    const unsigned offset = field.offset;
    // Conversions may throw other exceptions, which do not know which parameter they came from;
    // the handlers below add its name and type, and pass an Error on as it is.
    try {
        switch (field.type) {
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64: {
            if (value.kind() == Value::Kind::Bytes || value.kind() == Value::Kind::Date
                || value.kind() == Value::Kind::Time || value.kind() == Value::Kind::DateTime)
                refuseValue(name, value, field);
            // The value is brought to the column's scale and sent as a whole number: 12.5 for a
            // scale of -2 becomes 1250.
            const qint64 unscaled = value.toDecimal(-field.scale).unscaled;
            const qint64 limit = field.type == SQL_SHORT ? std::numeric_limits<ISC_SHORT>::max()
                : field.type == SQL_LONG                 ? std::numeric_limits<ISC_LONG>::max()
                                                         : std::numeric_limits<qint64>::max();
            // The limit is that of the storage, with one more on the negative side. In a SQL_SHORT
            // field of scale -2, 327.67 gives 32767 and passes, and 327.68 gives 32768 and is
            // refused. Without the test the casts below would drop the high bits.
            if (unscaled > limit || unscaled < -limit - 1)
                throw Error(QStringLiteral("Parâmetro %1: %2 está fora da faixa de %3")
                                .arg(name, value.toString(), typeName(field)));
            if (field.type == SQL_SHORT)
                write<ISC_SHORT>(buffer, offset, ISC_SHORT(unscaled));
            else if (field.type == SQL_LONG)
                write<ISC_LONG>(buffer, offset, ISC_LONG(unscaled));
            else
                write<ISC_INT64>(buffer, offset, ISC_INT64(unscaled));
            break;
        }
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_D_FLOAT: {
            if (value.kind() == Value::Kind::Bytes)
                refuseValue(name, value, field);
            const double number = value.toDouble();
            if (field.type == SQL_FLOAT)
                write<float>(buffer, offset, float(number));
            else
                write<double>(buffer, offset, number);
            break;
        }
        case SQL_TYPE_DATE:
        case SQL_TYPE_TIME:
        case SQL_TIMESTAMP:
            writeMoment(buffer, field, value, name);
            break;
        case SQL_VARYING: {
            // A VARCHAR field is a two-byte length followed by the text, without a terminator.
            // fillInput has made sure that the text fits. CHAR needs no case, because
            // adoptInputMetadata turned such parameters into VARCHAR.
            write<unsigned short>(buffer, offset, static_cast<unsigned short>(text.size()));
            std::memcpy(buffer + offset + sizeof(unsigned short), text.constData(), std::size_t(text.size()));
            break;
        }
        case SQL_BLOB: {
            // Bytes go in unchanged, while texts and numbers are written as text in the
            // connection's character set, whatever the blob's sub-type. The remaining kinds are
            // refused.
            QByteArray content;
            switch (value.kind()) {
            case Value::Kind::Bytes:
                content = value.toBytes();
                break;
            case Value::Kind::Text:
            case Value::Kind::Integer:
            case Value::Kind::Decimal:
            case Value::Kind::Float:
                content = connection.encode(value.toString());
                break;
            default:
                refuseValue(name, value, field);
            }
            // The blob is created first, in the transaction the statement will run in; the message
            // receives its id alone.
            write<ISC_QUAD>(buffer, offset, writeBlob(connection, transaction, content));
            break;
        }
        case SQL_BOOLEAN: {
            if (value.kind() != Value::Kind::Boolean && value.kind() != Value::Kind::Integer)
                refuseValue(name, value, field);
            write<FB_BOOLEAN>(buffer, offset, value.toBool() ? FB_TRUE : FB_FALSE);
            break;
        }
        case SQL_NULL:
            break; // "? IS NULL": only the null flag counts
        default:
            refuseValue(name, value, field);
        }
    } catch (const Error &) {
        throw;
    } catch (const std::exception &error) {
        throw Error(QStringLiteral("Parâmetro %1: %2 não pode ser enviado como %3 (%4)")
                        .arg(name, value.toString(), typeName(field), os::errorMessage(error)));
    }
}

} // namespace

// Fills the message in two passes: the first encodes the texts and finds those that need more
// room, the second writes all values. They cannot be merged, because widening one field moves the
// others and replaces the buffer.
void Statement::fillInput(Firebird::ITransaction *transaction)
{
    Prepared &prepared = *m_prepared;
    const std::size_t count = prepared.inputs.size();
    if (count == 0)
        return;

    // Texts first: a text longer than its parameter declares widens the message.
    std::vector<QByteArray> texts(count);
    std::vector<unsigned> lengths;
    for (std::size_t index = 0; index < count; ++index) {
        const MessageField &field = prepared.inputs[index];
        // Goes through the slot, so that a name used for several marks gives each of them the same
        // value.
        const Value &value = m_parameterValues[m_parameterSlots[index]];
        if (field.type != SQL_VARYING || value.isNull())
            continue;
        const QString &name = m_parameterNames.at(m_parameterSlots[index]);
        switch (value.kind()) {
        case Value::Kind::Bytes:
            texts[index] = value.toBytes();
            break;
        case Value::Kind::Boolean:
            // refuseValue does not return, so this case does not fall into the next.
            refuseValue(name, value, field);
        default:
            texts[index] = m_connection->encode(value.toString());
            break;
        }
        const auto size = unsigned(texts[index].size());
        // Both sides are encoded bytes. A VARCHAR(10) in UTF8 declares 40, so a text of 45 bytes
        // is noted for widening, and one above 32765 is an error.
        if (size > field.length) {
            if (size > maxTextLength)
                throw Error(QStringLiteral("Parâmetro %1: texto de %2 bytes longo demais (o máximo é %3)")
                                .arg(name)
                                .arg(size)
                                .arg(maxTextLength));
            // Filled with zeros, which adoptInputMetadata takes as "keep the declared length";
            // entries set earlier in the loop survive.
            lengths.resize(count);
            lengths[index] = size;
        }
    }
    if (!lengths.empty()) {
        Status status(m_connection);
        // If this throws, prepared.input is still the old metadata and still owned. Once replaced,
        // the wider layout stays for later executions of the same prepared statement.
        Firebird::IMessageMetadata *widened = adoptInputMetadata(prepared.input, status, lengths);
        prepared.input->release();
        prepared.input = widened;
        prepared.describeInput(status);
    }

    // Fetched after the widening, since describeInput allocates a new buffer.
    unsigned char *buffer = prepared.inputBuffer.get();
    for (std::size_t index = 0; index < count; ++index) {
        const MessageField &field = prepared.inputs[index];
        const Value &value = m_parameterValues[m_parameterSlots[index]];
        if (value.isNull()) {
            write<short>(buffer, field.nullOffset, -1);
            continue;
        }
        // Written even for a value that is present, because the buffer is reused and may still
        // hold the -1 of an earlier run.
        write<short>(buffer, field.nullOffset, 0);
        writeParameter(buffer, field, value, m_parameterNames.at(m_parameterSlots[index]), texts[index], *m_connection,
            transaction);
    }
}

// Reads the whole result into m_rows. Every fetch overwrites the same output buffer, so each row
// is decoded into values of its own before the next fetch.
void Statement::fetchAll(Firebird::ITransaction *transaction)
{
    Prepared &prepared = *m_prepared;
    Status status(m_connection);
    Firebird::IResultSet *cursor = prepared.statement->openCursor(
        &status, transaction, prepared.input, prepared.inputBuffer.get(), prepared.output, 0);
    status.check();
    unsigned char *buffer = prepared.outputBuffer.get();
    bool open = true;
    try {
        for (;;) {
            const int result = cursor->fetchNext(&status, buffer);
            if (result == Firebird::IStatus::RESULT_OK)
                m_rows.push_back(decodeRow(transaction));
            else if (result == Firebird::IStatus::RESULT_NO_DATA)
                break;
            else
                status.raise();
        }
        // A successful close releases the cursor; open stays true if it fails, and the handler
        // below then releases it.
        cursor->close(&status);
        if (!status.failed())
            open = false;
        status.check();
    } catch (...) {
        if (open)
            cursor->release();
        // A result cut short by an error is discarded, so callers do not take part of the rows for
        // all of them.
        m_rows.clear();
        throw;
    }
}

Row Statement::decodeRow(Firebird::ITransaction *transaction)
{
    const Prepared &prepared = *m_prepared;
    const unsigned char *buffer = prepared.outputBuffer.get();
    const bool utf8 = m_connection->usesUtf8();
    Row row;
    row.reserve(prepared.outputs.size());
    for (const Column &column : prepared.outputs) {
        const MessageField &field = column.field;
        // For a null field the data bytes mean nothing, so they are not looked at; a null value
        // keeps the row aligned with the columns.
        if (read<short>(buffer, field.nullOffset) != 0) {
            row.emplace_back();
            continue;
        }
        const unsigned offset = field.offset;
        const auto *bytes = reinterpret_cast<const char *>(buffer + offset);
        switch (column.decode) {
        case Decode::Short:
            row.emplace_back(qint64(read<ISC_SHORT>(buffer, offset)));
            break;
        case Decode::Long:
            row.emplace_back(qint64(read<ISC_LONG>(buffer, offset)));
            break;
        case Decode::Int64:
            row.emplace_back(qint64(read<ISC_INT64>(buffer, offset)));
            break;
        case Decode::ScaledShort:
            // The stored number is the unscaled value: 1250 with a field scale of -2 becomes the
            // decimal 12.50.
            row.emplace_back(Decimal { read<ISC_SHORT>(buffer, offset), -field.scale });
            break;
        case Decode::ScaledLong:
            row.emplace_back(Decimal { read<ISC_LONG>(buffer, offset), -field.scale });
            break;
        case Decode::ScaledInt64:
            row.emplace_back(Decimal { read<ISC_INT64>(buffer, offset), -field.scale });
            break;
        case Decode::Float:
            row.emplace_back(double(read<float>(buffer, offset)));
            break;
        case Decode::Double:
            row.emplace_back(read<double>(buffer, offset));
            break;
        case Decode::Date:
            row.emplace_back(dateOf(read<ISC_DATE>(buffer, offset)));
            break;
        case Decode::Time:
            row.emplace_back(timeOf(read<ISC_TIME>(buffer, offset)));
            break;
        case Decode::Timestamp: {
            const auto stamp = read<ISC_TIMESTAMP>(buffer, offset);
            row.emplace_back(QDateTime(dateOf(stamp.timestamp_date), timeOf(stamp.timestamp_time)));
            break;
        }
        case Decode::FixedText: {
            QString text = m_connection->decode(bytes, field.length);
            // Firebird pads CHAR to its full byte length. A CHAR(5) in UTF8 has 20 bytes, so "abc"
            // decodes to 20 characters, mostly blanks, and is cut back to 5. The remaining padding
            // within the declared size is kept.
            const auto characters = qsizetype(field.length / bytesPerCharacter(field.charset));
            if (utf8 && text.size() > characters)
                text.truncate(characters);
            row.emplace_back(std::move(text));
            break;
        }
        // The first two bytes give the length in bytes of this row's text; what follows it in the
        // field is not part of the value.
        case Decode::VaryingText:
            row.emplace_back(
                m_connection->decode(bytes + sizeof(unsigned short), read<unsigned short>(buffer, offset)));
            break;
        case Decode::FixedBytes:
            row.emplace_back(QByteArray(bytes, field.length));
            break;
        case Decode::VaryingBytes:
            row.emplace_back(QByteArray(bytes + sizeof(unsigned short), read<unsigned short>(buffer, offset)));
            break;
        case Decode::TextBlob: {
            // The message holds just the blob's id. The content is read now, while the transaction
            // is open, because the rows are kept after it ends.
            const QByteArray content = readBlob(*m_connection, transaction, buffer + offset);
            row.emplace_back(m_connection->decode(content.constData(), content.size()));
            break;
        }
        case Decode::BinaryBlob:
            row.emplace_back(readBlob(*m_connection, transaction, buffer + offset));
            break;
        case Decode::Boolean:
            row.emplace_back(read<FB_BOOLEAN>(buffer, offset) != 0);
            break;
        case Decode::Null:
            row.emplace_back();
            break;
        }
    }
    return row;
}

// May prepare the statement and query the system tables, so it can throw; columnIndex does without
// the second step, as it needs nothing but the names.
const data::FieldDefs &Statement::columns()
{
    requireConnection();
    if (!isPrepared())
        prepare();
    completeColumns();
    return m_columns;
}

int Statement::columnIndex(const QString &name)
{
    requireConnection();
    if (!isPrepared())
        prepare();
    // The first match wins; case is ignored, in line with the numbering of repeated names in
    // prepareIn. A missing name gives -1.
    for (qsizetype index = 0; index < m_columns.size(); ++index) {
        if (m_columns.at(index).name.compare(name, Qt::CaseInsensitive) == 0)
            return int(index);
    }
    return -1;
}

bool Statement::returnsRows()
{
    requireConnection();
    if (!isPrepared())
        prepare();
    // A procedure counts only when it has output columns; the types listed are the ones for which
    // runIn fills m_rows.
    const unsigned type = m_prepared->type;
    return type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd
        || (type == isc_info_sql_stmt_exec_procedure && !m_prepared->outputs.empty());
}

Rows Statement::takeRows()
{
    Rows rows = std::move(m_rows);
    // A moved-from container is not guaranteed to be empty, hence the clear. m_rowsAffected keeps
    // its count.
    m_rows.clear();
    return rows;
}

// Works in two steps: it first loads each origin table not yet in the connection's cache, then
// applies what the cache says to the columns.
void Statement::completeColumns()
{
    if (m_columnsComplete)
        return;
    auto &relations = m_connection->m_catalog->relations;
    for (const FieldDef &def : std::as_const(m_columns)) {
        if (def.originTable.isEmpty() || relations.contains(def.originTable))
            continue;
        // The lookup goes through execute like any statement, so the observer and the trace see it
        // too. It does not ask for its own columns, so this does not recurse.
        Statement lookup(*m_connection,
            QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_PRECISION, "
                           "F.RDB$COMPUTED_BLR IS NOT NULL "
                           "FROM RDB$RELATION_FIELDS RF "
                           "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                           "WHERE RF.RDB$RELATION_NAME = :RELATION"));
        // The lookup uses the statement's own transaction, if one is set and active, and so sees
        // the tables as that transaction does.
        lookup.setTransaction(m_transaction);
        lookup.execute({ { QStringLiteral("RELATION"), def.originTable } });
        QHash<QString, detail::CatalogColumn> columns;
        for (const Row &row : lookup.rows())
            columns.insert(row[0].toString(), { int(row[1].toInt64()), row[2].toBool() });
        // Stored even when no column was found; the empty entry marks a name that is not a table
        // and spares asking again.
        relations.insert(def.originTable, columns);
    }
    for (FieldDef &def : m_columns) {
        if (def.originTable.isEmpty())
            continue;
        const auto relation = relations.constFind(def.originTable);
        if (relation->isEmpty()) {
            // A procedure's output: no table to write back to.
            def.originTable.clear();
            def.originColumn.clear();
            continue;
        }
        const auto column = relation->constFind(def.originColumn);
        if (column == relation->constEnd())
            continue;
        if (column->computed)
            def.readOnly = true;
        // The message only gave the storage's precision. A NUMERIC(5,2) goes from 9 to 5 here;
        // where the system tables hold no precision or 0, the earlier value stays.
        if (def.type == FieldType::Bcd && column->precision > 0)
            def.precision = column->precision;
    }
    // Set last, so that a lookup that throws is tried again at the next call; tables already
    // cached are not read twice.
    m_columnsComplete = true;
}

} // namespace platform::db

/*
 * Fills an in-memory table from a provider or a data packet and sends its changes back. A loaded
 * packet waits in m_pendingPacket until doOpen() installs it; without one, doOpen() asks the
 * provider for rows. Saving gathers the fields, rows and change log of the record store into a
 * packet again. applyUpdates() hands the change log to the provider, then settles the applied and
 * the refused records one by one. The rows, deleted rows and log entries share the same record
 * objects, so their identity matters throughout.
 */
#include "clientdataset.h"

#include "datapacket.h"

#include "platform/os/atomicfile.h"
#include "platform/os/fileerror.h"

#include <QFile>
#include <QSet>

#include <algorithm>

namespace platform::data {

ClientDataSet::ClientDataSet(QString name)
    : Dataset(std::move(name))
{
}

ClientDataSet::~ClientDataSet() = default;

void ClientDataSet::fetchParams()
{
    if (!m_provider)
        throw DatasetError(QStringLiteral("%1: Missing data provider or data packet").arg(name()));
    // The provider's list is completed in a local copy and then replaces the old one whole: a
    // parameter the provider no longer reports disappears, and a kept one carries over its value
    // but not its old type.
    Params fetched = m_provider->fetchParams();
    for (Param &param : fetched.items()) {
        if (const Param *existing = params().find(param.name))
            param.value = existing->value;
    }
    params() = fetched;
}

void ClientDataSet::doOpen()
{
    // A table being created starts from its own definitions, so neither the packet nor the
    // provider is consulted.
    if (creatingDataset()) {
        m_pendingPacket.reset();
        return;
    }
    if (m_pendingPacket) {
        // Moved into a local first, so the member is empty even if the installation throws and a
        // later open does not meet the same packet again.
        const std::unique_ptr<DataPacket> packet = std::move(m_pendingPacket);
        installPacket(*packet);
        return;
    }
    if (!m_provider)
        throw DatasetError(QStringLiteral("%1: Missing data provider or data packet").arg(name()));
    ProviderData data = m_provider->getData(m_commandText, params());
    // A packet that does not fit the fields it came with is refused as a whole: no row goes missing unnoticed.
    const std::size_t width = std::size_t(data.fieldDefs.size());
    // The checks and conversions work on the provider's data while it is still local. The
    // dataset's field definitions are replaced after the last row has passed, so a bad value in
    // row 500 leaves them as they were.
    for (std::size_t row = 0; row < data.rows.size(); ++row) {
        std::vector<Value> &values = data.rows[row];
        if (values.size() != width)
            throw DatasetError(
                QStringLiteral("%1: the provider's data packet cannot be appended: row %2 has %3 values for %4 fields")
                    .arg(name())
                    .arg(row + 1)
                    .arg(values.size())
                    .arg(width));
        for (std::size_t column = 0; column < width; ++column) {
            try {
                // The converted value replaces the delivered one, so the stored rows hold values
                // in the form their field definitions ask for.
                values[column] = coerceValue(data.fieldDefs.at(qsizetype(column)), values[column]);
            } catch (const DatasetError &error) {
                throw DatasetError(QStringLiteral("%1: the provider's data packet cannot be appended: row %2: %3")
                                       .arg(name())
                                       .arg(row + 1)
                                       .arg(error.message()));
            }
        }
    }
    fieldDefs() = std::move(data.fieldDefs);
    loadRows(std::move(data.rows));
}

void ClientDataSet::doClose()
{
    m_pendingPacket.reset();
}

// Rows, deleted rows and the change log of a packet become the table's; undoing walks the log back as if the
// changes had been made here.
void ClientDataSet::installPacket(DataPacket &packet)
{
    fieldDefs() = packet.fieldDefs;
    const std::shared_ptr<RecordStore> records = store();
    // The vectors are moved but the records are shared: packet.changes still points at the same
    // objects, which lets the log entries below refer to the rows now in the store.
    records->rows = std::move(packet.rows);
    records->deleted = std::move(packet.deleted);
    // New records must get serials above those of live and deleted rows alike. With live serials
    // 1, 2 and 5 and deleted serial 6, nextSerial becomes 7.
    quint64 serial = 0;
    for (const auto *list : { &records->rows, &records->deleted }) {
        for (const RecordPtr &record : *list)
            serial = std::max(serial, record->serial);
    }
    records->nextSerial = serial + 1;
    // Each record of a packet has a serial of its own.
    std::vector<std::size_t> positions(records->nextSerial, records->rows.size());
    // The vector is indexed by serial, hence its size of nextSerial. Serials without a live row
    // keep the initial value rows.size(), one past the last position.
    for (std::size_t position = 0; position < records->rows.size(); ++position)
        positions[records->rows[position]->serial] = position;
    records->log.reserve(records->log.size() + packet.changes.size());
    for (const RecordPtr &record : packet.changes) {
        const std::size_t position = positions[record->serial];
        switch (record->status) {
        case UpdateStatus::Inserted:
            records->log.push_back({ record, record->values, {}, UpdateStatus::Inserted, false, position });
            break;
        case UpdateStatus::Modified:
            // A modified record is logged with its values from before the change and the status
            // Unmodified, the state to return to; an inserted one is logged with its current
            // values.
            records->log.push_back({ record, record->original, {}, UpdateStatus::Unmodified, true, position });
            break;
        case UpdateStatus::Deleted: {
            // Back in its place when undone: before the first row that came after it in the packet (the rows of a
            // packet are in the order of their serials).
            const auto after = std::partition_point(records->rows.cbegin(), records->rows.cend(),
                [&](const RecordPtr &row) { return row->serial <= record->serial; });
            // With live serials 1, 2 and 5 and a deleted record of serial 3, the search stops at
            // index 2, so the record returns between 2 and 5.
            records->log.push_back({ record, originalValues(*record), {}, UpdateStatus::Unmodified, true,
                std::size_t(after - records->rows.cbegin()) });
            break;
        }
        case UpdateStatus::Unmodified:
            break;
        }
    }
}

void ClientDataSet::loadFromXml(const QByteArray &xml, const QString &sourceName)
{
    // Parsing and the field check come before close(): a packet that fails either one leaves the
    // open table untouched.
    auto packet = std::make_unique<DataPacket>(readDataPacket(xml, sourceName));
    // Persistent fields stay when the packet replaces the definitions, so those that are not
    // calculated need a column of the same name, letter case ignored. Extra columns in the packet
    // are accepted.
    if (hasPersistentFields()) {
        for (int index = 0; index < fieldCount(); ++index) {
            const Field &candidate = field(index);
            if (candidate.isCalculated())
                continue;
            const bool known
                = std::any_of(packet->fieldDefs.cbegin(), packet->fieldDefs.cend(), [&](const FieldDef &definition) {
                      return definition.name.compare(candidate.fieldName(), Qt::CaseInsensitive) == 0;
                  });
            if (!known)
                throw DatasetError(QStringLiteral("%1: Field '%2' not found").arg(sourceName, candidate.fieldName()));
        }
    }
    close();
    // Set after close(), because doClose() drops a pending packet.
    m_pendingPacket = std::move(packet);
    try {
        open();
    } catch (...) {
        // Without this a failed load would leave the packet behind, and the next plain open()
        // would install it instead of asking the provider.
        m_pendingPacket.reset();
        throw;
    }
}

QByteArray ClientDataSet::saveToXml()
{
    // Must come before the store is read, so that the packet holds the posted state of the current
    // row.
    checkBrowseMode();
    const std::shared_ptr<RecordStore> records = store();
    DataPacket packet;
    packet.fieldDefs = fieldDefs();
    packet.rows = records->rows;
    packet.deleted = records->deleted;
    // A record edited three times has three log entries but belongs in the packet once. The
    // position of its first entry decides its place in the list of changes.
    QSet<const Record *> listed;
    for (const RecordStore::LogEntry &entry : records->log) {
        if (!listed.contains(entry.record.get())) {
            listed.insert(entry.record.get());
            packet.changes.push_back(entry.record);
        }
    }
    return writeDataPacket(packet);
}

void ClientDataSet::loadFromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw DatasetError(
            QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(fileName, platform::os::fileErrorText(file)));
    const QByteArray document = file.readAll();
    // readAll() returns whatever it got before an error, so the error state has to be checked
    // before a partial document is parsed.
    if (file.error() != QFileDevice::NoError)
        throw DatasetError(
            QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(fileName, platform::os::fileErrorText(file)));
    loadFromXml(document, fileName);
}

void ClientDataSet::saveToFile(const QString &fileName)
{
    // The whole document is built before the file is touched; a value that cannot be written
    // throws here and leaves an existing file alone.
    const QByteArray document = saveToXml();
    platform::os::writeAtomically(fileName, document, QStringLiteral("Não foi possível gravar o arquivo %1: %2"));
}

int ClientDataSet::applyUpdates(int maxErrors)
{
    checkBrowseMode();
    if (!m_provider)
        throw DatasetError(QStringLiteral("%1: Missing data provider or data packet").arg(name()));
    const std::vector<RecordPtr> changes = delta();
    if (changes.empty())
        return 0;
    // The provider flags of the field objects (an interposed class may have marked keys) travel with the delta.
    FieldDefs fields = fieldDefs();
    // The copy in fields is altered, not the dataset's definitions. Calculated fields are passed
    // over because they have no column in the delta.
    for (int index = 0; index < fieldCount(); ++index) {
        const Field &candidate = field(index);
        if (!candidate.isCalculated() && candidate.column() < fields.size())
            fields[candidate.column()].providerFlags = candidate.providerFlags();
    }
    const ApplyResult result = m_provider->applyUpdates(fields, changes, maxErrors);
    // After a rollback nothing was stored by the provider, so even the records listed as applied
    // keep their log entries.
    if (!result.rolledBack) {
        for (const RecordPtr &record : result.applied)
            markApplied(record);
    }
    for (const ApplyError &error : result.errors) {
        // Runs after the applied records were marked, so a handler looking at the dataset sees the
        // log without them. With no handler the refused record stays changed.
        const ReconcileAction action = m_reconcileHandler ? m_reconcileHandler(*this, error) : ReconcileAction::Skip;
        if (action == ReconcileAction::Cancel)
            revertRecord(error.record);
    }
    notifyChanged();
    return int(result.errors.size());
}

} // namespace platform::data

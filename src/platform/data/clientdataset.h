#pragma once

#include "dataset.h"
#include "provider.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace platform::data {

struct DataPacket;

// What happens to a row the provider refused: it stays in the change log for correction (Skip) or its changes
// are reverted, a deleted row coming back (Cancel).
enum class ReconcileAction { Skip, Cancel };

// An in-memory table filled by a provider, created from field definitions or loaded from a data packet; its
// change log is applied through the provider or kept in the packet.
class ClientDataSet : public Dataset
{
public:
    using ReconcileHandler = std::function<ReconcileAction(ClientDataSet &, const ApplyError &)>;

    explicit ClientDataSet(QString name = {});
    ~ClientDataSet() override;

    // The provider is not owned; nullptr for a table without one.
    void setProvider(Provider *provider) { m_provider = provider; }
    Provider *provider() const { return m_provider; }
    // Replaces the provider's command when not empty.
    QString commandText() const { return m_commandText; }
    void setCommandText(const QString &text) { m_commandText = text; }
    // Takes over the provider's parameter list (names and types; values kept where the names match).
    void fetchParams();

    // Applies the change log through the provider. Rows applied leave the log; each refused row goes to the
    // reconcile handler (default: Skip). Returns the number of refused rows. With the errors above maxErrors
    // (-1: no limit) the provider rolls back and the whole log stays.
    int applyUpdates(int maxErrors);
    void setReconcileHandler(ReconcileHandler handler) { m_reconcileHandler = std::move(handler); }
    // Accepts every change without applying it.
    void mergeChangeLog() { commitUpdates(); }

    // Data packets: the fields, the rows and the change log. Loading reads the XML and the binary form, replaces
    // fields and rows and opens the table; saving writes the XML form; a packet that cannot be read raises DatasetError
    // naming the source and leaves the dataset as it was.
    void loadFromXml(const QByteArray &xml, const QString &sourceName = QStringLiteral("data packet"));
    // Posts a pending edit first, like every save.
    QByteArray saveToXml();
    void loadFromFile(const QString &fileName);
    // Written in one operation: a failed write leaves an existing file untouched and throws
    // platform::os::FileWriteError.
    void saveToFile(const QString &fileName);

protected:
    void doOpen() override;
    void doClose() override;

private:
    void installPacket(DataPacket &packet);

    Provider *m_provider = nullptr;
    QString m_commandText;
    ReconcileHandler m_reconcileHandler;
    std::unique_ptr<DataPacket> m_pendingPacket;
};

} // namespace platform::data

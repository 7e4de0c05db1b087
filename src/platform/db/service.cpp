/*
 * Asks a Firebird service manager for its version text: it builds the attach parameters, attaches,
 * sends one query and unpacks the answer. Two scope guards hold the builder and the attachment, so
 * a throw in a later step still disposes the one and detaches the other. One status object serves
 * all the steps, and the builder keeps a reference to it, so it has to be declared first.
 */
#include "service.h"

#include "firebird_p.h"

#include <QByteArray>

namespace platform::db {

namespace {

// Releases a service attachment when the scope ends.
class ServiceAttachment
{
public:
    explicit ServiceAttachment(Firebird::IService *service)
        : m_service(service)
    {
    }
    ~ServiceAttachment()
    {
        // A failed detach is not raised, because a destructor may run while another error unwinds.
        // A successful detach gives up the interface itself, so release is for the failure case.
        detail::Status status;
        m_service->detach(&status);
        if (status.failed())
            m_service->release();
    }
    ServiceAttachment(const ServiceAttachment &) = delete;
    ServiceAttachment &operator=(const ServiceAttachment &) = delete;
    Firebird::IService *operator->() const { return m_service; }

private:
    Firebird::IService *m_service;
};

class XpbBuilder
{
public:
    XpbBuilder(detail::Status &status, unsigned kind)
        : m_status(status)
        , m_builder(detail::util()->getXpbBuilder(&status, kind, nullptr, 0))
    {
        // A throw here leaves the object unconstructed, so the destructor does not dispose a
        // builder that was not obtained.
        m_status.check();
    }
    ~XpbBuilder() { m_builder->dispose(); }
    XpbBuilder(const XpbBuilder &) = delete;
    XpbBuilder &operator=(const XpbBuilder &) = delete;

    void addText(unsigned char tag, const QString &value)
    {
        // An empty user or password is left out of the block instead of being sent as an empty
        // text.
        if (value.isEmpty())
            return;
        m_builder->insertString(&m_status, tag, value.toUtf8().constData());
        m_status.check();
    }
    void addTag(unsigned char tag)
    {
        m_builder->insertTag(&m_status, tag);
        m_status.check();
    }
    unsigned length() { return m_builder->getBufferLength(&m_status); }
    const unsigned char *data() { return m_builder->getBuffer(&m_status); }

private:
    detail::Status &m_status;
    Firebird::IXpbBuilder *m_builder;
};

} // namespace

QString serverVersion(const QString &host, const QString &user, const QString &password)
{
    detail::Status status;
    XpbBuilder attachParameters(status, Firebird::IXpbBuilder::SPB_ATTACH);
    attachParameters.addText(isc_spb_user_name, user);
    attachParameters.addText(isc_spb_password, password);
    const QByteArray serviceName
        = (host.isEmpty() ? QStringLiteral("service_mgr") : host + QStringLiteral(":service_mgr")).toUtf8();
    Firebird::IService *service = detail::provider()->attachServiceManager(
        &status, serviceName.constData(), attachParameters.length(), attachParameters.data());
    status.check();
    ServiceAttachment attachment(service);

    const unsigned char request[] = { isc_info_svc_server_version };
    unsigned char buffer[1024] = {};
    attachment->query(&status, 0, nullptr, sizeof(request), request, sizeof(buffer), buffer);
    status.check();

    // The answer: the item tag, a two-byte little-endian length and the text.
    if (buffer[0] != isc_info_svc_server_version)
        throw Error(QStringLiteral("The server did not report its version"));
    // Bytes 1 and 2 hold the length, low byte first: 27 and 0 give 27, 4 and 1 give 260.
    const int length = buffer[1] | (buffer[2] << 8);
    // Three bytes precede the text, so at most 1021 of the 1024 can belong to it; a larger length
    // would read past the buffer.
    if (length < 0 || length > int(sizeof(buffer)) - 3)
        throw Error(QStringLiteral("The server reported a malformed version"));
    return QString::fromUtf8(reinterpret_cast<const char *>(buffer + 3), length);
}

} // namespace platform::db

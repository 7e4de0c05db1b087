/*
 * Stores the program details that hits report, as strings behind one mutex. The public getters and
 * chained setters go through the private get and set, which take the lock. PrepareParams takes it
 * once for both fields it joins, so a hit can't see the name change between the two reads.
 */
#pragma once

#include "interfaces.h"

#include <QMutex>

// The reporting program's name and version. The user-interface thread refreshes them while hits read them.
class TGoogleAppInfo : public IGoogleAppInfo
{
public:
    QString AppName() const override { return get(m_appName); }
    IGoogleAppInfo &AppName(const QString &Value) override { return set(m_appName, Value); }
    QString AppVersion() const override { return get(m_appVersion); }
    IGoogleAppInfo &AppVersion(const QString &Value) override { return set(m_appVersion, Value); }
    QString AppID() const override { return get(m_appId); }
    IGoogleAppInfo &AppID(const QString &Value) override { return set(m_appId, Value); }
    QString AppInstalerID() const override { return get(m_appInstallerId); }
    IGoogleAppInfo &AppInstalerID(const QString &Value) override { return set(m_appInstallerId, Value); }
    QString AppLicense() const override { return get(m_appLicense); }
    IGoogleAppInfo &AppLicense(const QString &Value) override { return set(m_appLicense, Value); }
    QString AppEdition() const override { return get(m_appEdition); }
    IGoogleAppInfo &AppEdition(const QString &Value) override { return set(m_appEdition, Value); }

    void PrepareParams(TGoogleParams &Params) const override;

private:
    // Takes a reference so that the string is copied only once the lock is held.
    QString get(const QString &field) const;
    IGoogleAppInfo &set(QString &field, const QString &value);

    // Not recursive: code that holds it must use the fields directly, since calling a getter or
    // setter would deadlock.
    mutable QMutex m_lock;
    QString m_appName;
    QString m_appVersion;
    QString m_appId;
    QString m_appInstallerId;
    QString m_appLicense;
    QString m_appEdition;
};

/*
 * Keeps the program's details consistent between threads under one lock, and gives a hit the name
 * and version joined as one value.
 */
#include "appinfo.h"

void TGoogleAppInfo::PrepareParams(TGoogleParams &Params) const
{
    QMutexLocker locker(&m_lock);
    Params.set(QStringLiteral("an"), m_appName + u' ' + m_appVersion);
}

QString TGoogleAppInfo::get(const QString &field) const
{
    QMutexLocker locker(&m_lock);
    return field;
}

IGoogleAppInfo &TGoogleAppInfo::set(QString &field, const QString &value)
{
    QMutexLocker locker(&m_lock);
    field = value;
    return *this;
}

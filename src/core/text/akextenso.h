#pragma once

#include "platform/data/currency.h"

#include <QObject>
#include <QString>
#include <QStringList>

// A currency amount written out in Portuguese words ("um mil, duzentos e trinta e quatro reais e cinquenta e seis
// centavos"), for declarations and receipts. Covers amounts above 0 and below one trillion; other amounts give an
// empty text.
class TAkExtenso : public QObject
{
public:
    explicit TAkExtenso(QObject *AOwner = nullptr);

    // Unit singular, unit plural, fraction singular, fraction plural.
    QStringList Currency() const { return m_currency; }
    // Copies the first four lines over the current ones (a shorter list keeps the remaining lines) and recomputes
    // the text.
    void setCurrency(const QStringList &value);

    platform::data::Currency Value() const { return m_value; }
    // Recomputes the text when the amount differs from the current one.
    void setValue(platform::data::Currency value);

    QString Text() const { return m_text; }

    QString GetExtenso(platform::data::Currency AValue) const;
    static QString GetExtensoFmt(platform::data::Currency AValue, const QString &AUnit, const QString &AUnits,
        const QString &AFrac, const QString &AFracs);

private:
    static QString GrupoExtenso(const QString &Grupo, const QString &Singular, const QString &Plural);

    QString m_text;
    platform::data::Currency m_value;
    QStringList m_currency;
};

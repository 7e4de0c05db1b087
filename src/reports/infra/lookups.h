#pragma once

#include <QList>
#include <QString>

namespace core {
class Tdm;
}

namespace reports::infra {

// An account (DESCON) as the option forms show it: its short and full numbers and its entity.
struct AccountNumber
{
    QString conta;
    QString contac;
    int empresa = 0;
};

// The accounts of the session's database whose short number (CONTA), or full number (CONTAC) with `full`, is
// `number`.
QList<AccountNumber> accountsNumbered(core::Tdm &dm, const QString &number, bool full);
// The resource (RECUR) of the first account numbered `conta`; empty when there is none.
QString accountResource(core::Tdm &dm, const QString &conta);
// The entity's name (TABEMPRESA.NOME); empty when there is none.
QString entityName(core::Tdm &dm, int empresa);

} // namespace reports::infra

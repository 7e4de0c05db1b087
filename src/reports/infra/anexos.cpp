#include "anexos.h"

#include "modelo.h"
#include "reports/infra/databasenumber.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/sessao.h"
#include "core/helpers/general.h"
#include "core/permissions/dmpermissao.h"

#include <QDate>

#include <stdexcept>

namespace reports::infra {

int codEmpDoItem(const QString &item)
{
    const QString antes = item.section(u'-', 0, 0);
    return core::CompletaZeros(core::ExtraiDigitos(antes), 4).toInt();
}

QString itemEntidade(int empresa, const QString &nome)
{
    return QStringLiteral("%1 - %2").arg(empresa, 2, 10, QLatin1Char('0')).arg(nome);
}

QStringList itensEntidadesAnexos(core::Tdm &dm, core::TDmPermissao &permissao)
{
    QStringList itens;
    QString sql;
    if (permissao.Verifica_Permissao_Entidade()) {
        sql = permissao.Get_Select_Entidade(QString());
    } else {
        itens.append(QStringLiteral("00 - CONSOLIDADO"));
        sql = QStringLiteral("Select * from TabEmpresa")
            + infra::databaseFilter(dm, QString(), QStringLiteral("WHERE"));
    }
    dm.CdsAux2.close();
    dm.CdsAux2.setCommandText(sql);
    dm.CdsAux2.open();
    for (dm.CdsAux2.first(); !dm.CdsAux2.eof(); dm.CdsAux2.next())
        itens.append(itemEntidade(dm.CdsAux2.fieldValue(QStringLiteral("EMPRESA")).toInt(),
            dm.CdsAux2.fieldValue(QStringLiteral("NOME")).toString()));
    dm.CdsAux2.close();
    return itens;
}

QString dataRefCliente(core::Tdm &dm, const QString &DtFim)
{
    const QDate fim = QDate::fromString(DtFim.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!fim.isValid())
        throw std::invalid_argument(QStringLiteral("'%1' não é uma data válida").arg(DtFim).toStdString());
    dm.QrCliente.close();
    dm.QrCliente.open();
    return textoDataRef(dm.QrCliente.fieldValue(QStringLiteral("CID")).toString(),
        dm.QrCliente.fieldValue(QStringLiteral("EST")).toString(), fim);
}

void defineDatasRelatorio(const QString &DtInicio, const QString &DtFim)
{
    core::DataInicialSQL = dataSQL(DtInicio);
    core::DataFinalSQL = dataSQL(DtFim);
    core::DataInicialRel = DtInicio;
    core::DataFinalRel = DtFim;
}

} // namespace reports::infra

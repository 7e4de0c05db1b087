// What the run reads of the session: the client record, the database number and the general parameters.
#include "geradorxml.h"

#include "core/config/configuracao.h"
#include "core/data/basedados.h"
#include "core/data/basedadosfd.h"
#include "core/data/databasenumber.h"
#include "core/data/parametroskavo.h"
#include "core/data/xmlforfiles.h"
#include "core/helpers/general.h"
#include "platform/data/clientdataset.h"
#include "platform/db/query.h"

namespace sigfis::xml {

void GeradorXml::LeCliente()
{
    Intercept::FireDAC::TFDQuery &cliente = m_dm.QrCliente;
    cliente.open();
    Mexer = cliente.fieldByName(QStringLiteral("MEXER")).asString();
    MeuCliente = core::SomenteNumeros(cliente.fieldByName(QStringLiteral("CGC")).asString());
    cliente.close();
}

void GeradorXml::LeParametros()
{
    FUsaContaC = core::parametroskavo::LeUsaContaC(*FDmXML, *CdsParametros, m_dm.CadCli->DB());
}

CabecalhoErros GeradorXml::PreencheCabecalhoErros(const QString &AEntidade)
{
    CabecalhoErros cabecalho;
    cabecalho.ppExercicio = QStringLiteral("Exercício: ") + Mexer;
    Relatorio.pipelines().add(QStringLiteral("XMLErros"), cdsXMLErros());
    Relatorio.layout().setText(QStringLiteral("ppExercicio"), cabecalho.ppExercicio);
    if (AEntidade.trimmed().isEmpty())
        return cabecalho;
    platform::db::Query &consulta = *m_qrQuery;
    consulta.close();
    // Kept to the session's database number, so the header never names another database's entity.
    consulta.setSql(QStringLiteral("SELECT EMPRESA, NOME, CODAUDESP, ENDERECO, CGC FROM TABEMPRESA"
                                   " WHERE EMPRESA = :EMPRESA")
        + core::databaseFilter(m_dm, QString(), QStringLiteral("AND")));
    consulta.paramByName(QStringLiteral("EMPRESA")).value = platform::data::Value(AEntidade.trimmed());
    consulta.open();
    cabecalho.ppTitulo = AEntidade + QStringLiteral(" - ") + consulta.fieldByName(QStringLiteral("NOME")).asString();
    cabecalho.ppEndereco = consulta.fieldByName(QStringLiteral("ENDERECO")).asString();
    cabecalho.ppCGC = consulta.fieldByName(QStringLiteral("CGC")).asString();
    consulta.close();
    Relatorio.layout().setText(QStringLiteral("ppTitulo"), cabecalho.ppTitulo);
    Relatorio.layout().setText(QStringLiteral("ppEndereco"), cabecalho.ppEndereco);
    Relatorio.layout().setText(QStringLiteral("ppCGC"), cabecalho.ppCGC);
    return cabecalho;
}

} // namespace sigfis::xml

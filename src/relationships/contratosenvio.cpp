#include "contratosenvio.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/databasenumber.h"
#include "core/data/rotinas.h"
#include "core/helpers/conversion.h"
#include "core/helpers/general.h"
#include "core/helpers/messages.h"
#include "core/permissions/dmpermissao.h"
#include "platform/db/error.h"
#include "platform/os/errormessage.h"

namespace relationships {

using platform::data::Value;
using platform::ui::Button;
using platform::ui::Buttons;
using platform::ui::MessageType;

namespace {

void configura(Intercept::FireDAC::TFDQuery &query, core::Tdm &central, const QString &tabela)
{
    query.setConnection(&central.Conexao);
    query.setUpdateTableName(tabela);
    query.setUpdateMode(platform::data::UpdateMode::WhereKeyOnly);
}

// Only the flag is written; the row is found by its key.
void somenteEnviado(Intercept::FireDAC::TFDQuery &query, const QString &chave)
{
    for (int coluna = 0; coluna < query.fieldCount(); ++coluna) {
        platform::data::Field &campo = query.field(coluna);
        if (campo.fieldName() == chave)
            campo.setProviderFlags(platform::data::ProviderFlags(platform::data::ProviderFlag::InKey)
                | platform::data::ProviderFlag::InWhere);
        else if (campo.fieldName() != u"ENVIOU_KAVO")
            campo.setProviderFlags({});
    }
}

} // namespace

ContractSubmissionFlags::ContractSubmissionFlags(core::Tdm &central)
    : m_dm(central)
{
    configura(cdsContratos, central, QStringLiteral("CONTRATOS"));
    configura(cdsAditamento, central, QStringLiteral("CONTRATOSADITAMENTO"));
    configura(cdsApostilamento, central, QStringLiteral("CONTRATOSAPOSTILAMENTO"));
}

void ContractSubmissionFlags::abre()
{
    const int exercicio = core::parseInteger(m_dm.CadCli->Exercicio());
    De = QDate(exercicio, 1, 1);
    Ate = QDate(exercicio, 12, 31);
    Pesquisar();
}

void ContractSubmissionFlags::Pesquisar()
{
    QString sql = QStringLiteral(
        "SELECT CONTRATOS.PK_CONTRATOS, CONTRATOS.ENVIOU_KAVO, CONTRATOS.CODIGO, CONTRATOS.CONTRATONUM,"
        " CONTRATOS.EMPRESA, CONTRATOS.CODIF, DESFOR.NOME, CONTRATOS.DTASSI, CONTRATOS.VIGENF, CONTRATOS.VALCON,"
        " CONTRATOS.DTPUBL, CONTRATOS.OBJETO, CADLICITACAO.PROCLIC, CONTRATOS.ANO, CONTRATOS.TIPOCO"
        " FROM CONTRATOS LEFT JOIN DESFOR ON DESFOR.CODIF = CONTRATOS.CODIF AND DESFOR.DB = CONTRATOS.DB"
        " LEFT JOIN CADLICITACAO ON CADLICITACAO.NLICITACAO = CONTRATOS.NUMLIC AND CADLICITACAO.DB = CONTRATOS.DB"
        " WHERE 1 = 1");
    sql += core::databaseFilter(m_dm, QStringLiteral("CONTRATOS"));
    const auto termo = [&sql](const QString &texto) { sql += QStringLiteral(" and ") + texto; };
    QList<std::pair<QString, Value>> valores;
    if (De.isValid()) {
        termo(QStringLiteral("CONTRATOS.DTASSI >= :DE"));
        valores.append({ QStringLiteral("DE"), Value(De) });
    }
    if (Ate.isValid()) {
        termo(QStringLiteral("CONTRATOS.DTASSI <= :ATE"));
        valores.append({ QStringLiteral("ATE"), Value(Ate) });
    }
    if (!Entidade.trimmed().isEmpty()) {
        termo(QStringLiteral("CONTRATOS.EMPRESA = :ENTIDADE"));
        valores.append({ QStringLiteral("ENTIDADE"), Value(core::parseInteger(Entidade.trimmed())) });
    }
    const QString codigo = QString(Codigo).remove(u' ');
    if (!codigo.isEmpty() && codigo != u"/") {
        termo(QStringLiteral("POSITION(:CODIGO IN CONTRATOS.CODIGO) > 0"));
        valores.append({ QStringLiteral("CODIGO"), Value(codigo) });
    }
    if (!Ano.trimmed().isEmpty()) {
        termo(QStringLiteral("CONTRATOS.ANO = :ANO"));
        valores.append({ QStringLiteral("ANO"), Value(core::parseInteger(Ano.trimmed())) });
    }
    if (!CodFornecedor.trimmed().isEmpty()) {
        termo(QStringLiteral("(CONTRATOS.CODIF = :CODIF OR EXISTS (SELECT 1 FROM CONTRATOS_CONSORCIADOS CC WHERE"
                             " CC.CONTRATO = CONTRATOS.CODIGO AND CC.DB = CONTRATOS.DB AND CC.CODIF = :CODIF))"));
        valores.append({ QStringLiteral("CODIF"), Value(core::parseInteger(CodFornecedor.trimmed())) });
    }
    if (!NumDetalhado.trimmed().isEmpty()) {
        termo(QStringLiteral("POSITION(:NUMDETALHADO IN CONTRATOS.CONTRATONUM) > 0"));
        valores.append({ QStringLiteral("NUMDETALHADO"), Value(NumDetalhado.trimmed()) });
    }
    if (!NomeFornecedor.trimmed().isEmpty()) {
        // ";"-separated terms: the first begins the name, the others appear anywhere in it.
        const QStringList termos = NomeFornecedor.toUpper().split(u';', Qt::SkipEmptyParts);
        QStringList condicoes;
        for (int indice = 0; indice < termos.size(); ++indice) {
            const QString nome = QStringLiteral("FORN%1").arg(indice);
            condicoes << (indice == 0 ? QStringLiteral("UPPER(%2) STARTING WITH :%1")
                                      : QStringLiteral("UPPER(%2) CONTAINING :%1"))
                             .arg(nome);
            valores.append({ nome, Value(termos.at(indice).trimmed()) });
        }
        const QString principal = QString(condicoes.join(QStringLiteral(" AND ")))
                                      .replace(QStringLiteral("%2"), QStringLiteral("DESFOR.NOME"));
        const QString consorcio
            = QString(condicoes.join(QStringLiteral(" AND "))).replace(QStringLiteral("%2"), QStringLiteral("F2.NOME"));
        termo(QStringLiteral("((%1) OR EXISTS (SELECT 1 FROM CONTRATOS_CONSORCIADOS CC JOIN DESFOR F2 ON F2.CODIF ="
                             " CC.CODIF AND F2.DB = CC.DB WHERE CC.CONTRATO = CONTRATOS.CODIGO AND CC.DB = CONTRATOS.DB"
                             " AND %2))")
                  .arg(principal, consorcio));
    }
    if (!Objeto.trimmed().isEmpty()) {
        termo(QStringLiteral("(POSITION(:OBJETO IN UPPER(CONTRATOS.OBJETO)) > 0 OR POSITION(:OBJETO IN"
                             " UPPER(CONTRATOS.OBJETO_COMPLETO)) > 0)"));
        valores.append({ QStringLiteral("OBJETO"), Value(Objeto.trimmed().toUpper()) });
    }
    if (SomenteComAditamentos)
        termo(QStringLiteral("(EXISTS (SELECT 1 FROM CONTRATOSADITAMENTO A WHERE A.CONTRATO = CONTRATOS.CODIGO AND"
                             " A.DB = CONTRATOS.DB) OR EXISTS (SELECT 1 FROM CONTRATOSAPOSTILAMENTO P WHERE"
                             " P.CONTRATO = CONTRATOS.CODIGO AND P.DB = CONTRATOS.DB))"));
    // Only the entities the user may see.
    core::TDmPermissao permissao(m_dm.QrAtualiza, m_dm.CdsAux);
    if (permissao.Verifica_Permissao_Entidade()) {
        QStringList numeros;
        for (const QString &numero : m_dm.entidadesPermitidas())
            numeros << QString::number(core::parseInteger(numero));
        termo(numeros.isEmpty() ? QStringLiteral("1 = 0")
                                : QStringLiteral("CONTRATOS.EMPRESA IN (%1)").arg(numeros.join(QStringLiteral(", "))));
    }
    sql += QStringLiteral(" ORDER BY CONTRATOS.ANO DESC, SUBSTRING(CONTRATOS.CODIGO FROM 1 FOR 4) DESC");

    cdsContratos.close();
    cdsContratos.setSql(sql);
    for (const auto &[nome, valor] : valores)
        cdsContratos.paramByName(nome).value = valor;
    cdsContratos.open();
    somenteEnviado(cdsContratos, QStringLiteral("PK_CONTRATOS"));
    cdsContratos.fieldByName(QStringLiteral("NOME")).setReadOnly(true);
    abreFilhos();
}

void ContractSubmissionFlags::abreFilhos()
{
    const Value contrato = cdsContratos.active() && !cdsContratos.isEmpty()
        ? cdsContratos.fieldValue(QStringLiteral("CODIGO"))
        : Value(QString());
    const std::pair<Intercept::FireDAC::TFDQuery *, QString> filhos[] { { &cdsAditamento,
                                                                            QStringLiteral("CONTRATOSADITAMENTO") },
        { &cdsApostilamento, QStringLiteral("CONTRATOSAPOSTILAMENTO") } };
    for (const auto &[lista, tabela] : filhos) {
        lista->close();
        lista->setSql(QStringLiteral("SELECT * FROM %1 WHERE CONTRATO = :contrato").arg(tabela)
            + core::databaseFilter(m_dm, QString()) + QStringLiteral(" ORDER BY CONTRATO, TERMO"));
        lista->paramByName(QStringLiteral("contrato")).value = contrato;
        lista->open();
        somenteEnviado(*lista, QStringLiteral("PK_") + tabela);
    }
}

bool ContractSubmissionFlags::defineEnviado(Intercept::FireDAC::TFDQuery &lista, const QString &valor)
{
    try {
        lista.edit();
        lista.fieldByName(QStringLiteral("ENVIOU_KAVO")).setAsString(valor);
        lista.post();
        return true;
    } catch (const std::exception &erro) {
        // Every refused row is reported, the amendments' and apostilles' as well as the contracts'.
        lista.cancel();
        platform::db::rethrowIfConnectionLost(erro);
        core::TrataErroBanco(platform::os::errorMessage(erro));
        return false;
    }
}

bool ContractSubmissionFlags::alternaEnviado(Intercept::FireDAC::TFDQuery &lista)
{
    if (!lista.active() || lista.isEmpty())
        return false;
    const bool enviado = lista.fieldByName(QStringLiteral("ENVIOU_KAVO")).asString() == u"S";
    return defineEnviado(lista, enviado ? QStringLiteral("N") : QStringLiteral("S"));
}

bool ContractSubmissionFlags::pergunta(const QString &texto)
{
    return platform::ui::Dialogs::current().show(
               MessageType::Confirmation, QStringLiteral("Deseja Continuar?"), texto, Buttons(Button::Yes) | Button::No)
        == Button::Yes;
}

bool ContractSubmissionFlags::marcaContratos(bool marca)
{
    if (!pergunta(QStringLiteral("Deseja Marcar/Desmarcar todos os contratos listados?")))
        return false;
    aguarde.inicia(cdsContratos.recordCount());
    for (cdsContratos.first(); !cdsContratos.eof(); cdsContratos.next()) {
        aguarde.move(cdsContratos.recNo());
        defineEnviado(cdsContratos, marca ? QStringLiteral("S") : QStringLiteral("N"));
    }
    aguarde.termina();
    Pesquisar();
    return true;
}

void ContractSubmissionFlags::marcaDoContrato(Intercept::FireDAC::TFDQuery &filhos, bool marca)
{
    for (filhos.first(); !filhos.eof(); filhos.next())
        defineEnviado(filhos, marca ? QStringLiteral("S") : QStringLiteral("N"));
}

void ContractSubmissionFlags::marcaFilhosListados(Intercept::FireDAC::TFDQuery &filhos, bool marca)
{
    aguarde.inicia(cdsContratos.recordCount());
    for (cdsContratos.first(); !cdsContratos.eof(); cdsContratos.next()) {
        aguarde.move(cdsContratos.recNo());
        abreFilhos();
        marcaDoContrato(filhos, marca);
    }
    aguarde.termina();
    Pesquisar();
}

bool ContractSubmissionFlags::marcaAditamentosListados(bool marca)
{
    if (!pergunta(QStringLiteral("Deseja Marcar/Desmarcar todos os aditamentos dos contratos listados?")))
        return false;
    marcaFilhosListados(cdsAditamento, marca);
    return true;
}

bool ContractSubmissionFlags::marcaApostilamentosListados(bool marca)
{
    if (!pergunta(QStringLiteral("Deseja Marcar/Desmarcar todos os apostilamentos dos contratos listados?")))
        return false;
    marcaFilhosListados(cdsApostilamento, marca);
    return true;
}

} // namespace relationships

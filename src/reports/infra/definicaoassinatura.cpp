#include "definicaoassinatura.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "reports/infra/databasenumber.h"

namespace reports::infra {

namespace {

// Columns of TABEMPRESA for roles 1 to 5: name, office, CPF.
struct ColunasEntidade
{
    const char *nome;
    const char *cargo;
    const char *cpf;
};
constexpr ColunasEntidade colunasEntidade[] {
    { "NOME_AUTORID", "CARGO_AUTORID", "CPF_AUTORID" },
    { "NOME_CONT", "CARGO_CONTADOR", "CPF_CONT" },
    { "NOME_TESOU", "CARGO_TESOU", "CPF_TESOU" },
    { "NOME_ORDENA", "CARGO_ORDENA", "CPF_ORDENA" },
    { "NOME_FINAN", "CARGO_FINAN", "CPF_FINAN" },
};

// The entity's TABEMPRESA row of the session's database into dm.CdsAux; false when there is none.
bool abreEntidade(core::Tdm &dm, const QString &VarCodEMP)
{
    dm.CdsAux.close();
    dm.CdsAux.setSql(QStringLiteral("SELECT * FROM TABEMPRESA WHERE EMPRESA = :EMPRESA") + infra::databaseFilter(dm));
    dm.CdsAux.paramByName(QStringLiteral("EMPRESA")).value = VarCodEMP.toInt();
    dm.CdsAux.open();
    return !dm.CdsAux.isEmpty();
}

} // namespace

const QStringList &papeisAssinatura()
{
    static const QStringList papeis { QString(), QStringLiteral("AUTORIDADE"), QStringLiteral("CONTADOR"),
        QStringLiteral("TESOUREIRO"), QStringLiteral("AUTORIZADOR DE DESPESA"),
        QStringLiteral("SECRETÁRIO DE FINANÇAS"), QStringLiteral("RESPONSÁVEL PELOS BENS"),
        QStringLiteral("RESP. PELOS BENS ALMOXARIFADO"), QStringLiteral("RESPONSÁVEL PELOS CHEQUES"),
        QStringLiteral("COORDENADOR GERAL PATRIMÔNIO"), QStringLiteral("COORD. GERAL ALMOXARIFADO"),
        QStringLiteral("PREFEITO MUNICIPAL"), QStringLiteral("SECRETÁRIO DE ADMINISTRAÇÃO") };
    return papeis;
}

QString dicaPapeisAssinatura()
{
    const QStringList &papeis = papeisAssinatura();
    QString dica = QStringLiteral("Os Seguintes cadastros abaixo são definidos no cadastro de Entidades no Contas:\n");
    for (int i = 1; i <= 5; ++i)
        dica += QStringLiteral("- ") + papeis.at(i) + u'\n';
    dica += QStringLiteral("\nOs demais são definidos no cadastro de Responsáveis neste mesmo Sistema:\n");
    for (int i = 6; i < papeis.size(); ++i)
        dica += QStringLiteral("- ") + papeis.at(i) + u'\n';
    return dica.trimmed();
}

QString rotuloEntidadeAssinatura(core::Tdm &dm, const QString &VarCodEMP)
{
    QString rotulo = QStringLiteral(" Empresa: ") + VarCodEMP + QStringLiteral(" - Consolidado. ");
    if (VarCodEMP != u"0" && abreEntidade(dm, VarCodEMP))
        rotulo = QStringLiteral(" Empresa: ") + VarCodEMP + QStringLiteral(" - ")
            + dm.CdsAux.fieldValue(QStringLiteral("NOME")).toString();
    dm.CdsAux.close();
    return rotulo;
}

std::optional<DadosPapel> dadosPapelAssinatura(core::Tdm &dm, const QString &VarCodEMP, const QString &papel)
{
    const int indice = papeisAssinatura().indexOf(papel);
    if (indice <= 0)
        return std::nullopt;
    std::optional<DadosPapel> dados;
    if (indice <= 5) {
        if (abreEntidade(dm, VarCodEMP)) {
            const ColunasEntidade &c = colunasEntidade[indice - 1];
            dados = DadosPapel { dm.CdsAux.fieldValue(QString::fromLatin1(c.nome)).toString(),
                dm.CdsAux.fieldValue(QString::fromLatin1(c.cargo)).toString(),
                dm.CdsAux.fieldValue(QString::fromLatin1(c.cpf)).toString() };
        }
    } else {
        dm.CdsAux.close();
        dm.CdsAux.setSql(
            QStringLiteral("SELECT first 1 * FROM RESPONSAVEIS WHERE EMPRESA = :EMPRESA AND TIPO_RESP = :TIPO_RESP")
            + infra::databaseFilter(dm));
        dm.CdsAux.paramByName(QStringLiteral("EMPRESA")).value = VarCodEMP.toInt();
        dm.CdsAux.paramByName(QStringLiteral("TIPO_RESP")).value = papel;
        dm.CdsAux.open();
        if (!dm.CdsAux.isEmpty())
            dados = DadosPapel { dm.CdsAux.fieldValue(QStringLiteral("NOME")).toString(),
                dm.CdsAux.fieldValue(QStringLiteral("CARGO")).toString(),
                dm.CdsAux.fieldValue(QStringLiteral("CPF")).toString() };
    }
    dm.CdsAux.close();
    return dados;
}

} // namespace reports::infra

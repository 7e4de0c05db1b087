/*
 * Supplies the main window's decisions from fixed tables and from the central data module. The
 * button table is built once, and telaDoBotao() picks the screen from one of its entries. The
 * entity choice runs from abreRegistroMIRU8() through leRegistroMIRU8() to
 * aplicaEntidadeSelecionada(), which writes the session's globals and checks the entity in the
 * database. That check and MoveCodigosKavo() use the data module's shared queries and dereference
 * its CadCli, so the session context must exist before either is called.
 */
#include "principalregras.h"

#include "core/config/installationsettings.h"
#include "core/data/basedados.h"
#include "core/data/logdb.h"
#include "core/data/sessao.h"
#include "core/permissions/dmpermissao.h"
#include "platform/data/brazilian.h"

#include <QCoreApplication>

namespace core {

QString ExercicioEspecificacao;

namespace {

// Groups and buttons are both built from these constants, so a button's group text matches its
// group's caption exactly. Change a caption here and both follow.
const QString SIGFIS = QStringLiteral("SIGFIS");
const QString Relacionamento = QStringLiteral("Relacionamento");
const QString Consultas = QStringLiteral("Consultas");
const QString Relatorios = QStringLiteral("Relatórios");
const QString Utilitarios = QStringLiteral("Utilitários");
const QString ItensOcultos = QStringLiteral("Itens Ocultos");

// Makes a button with exactly one screen entry, which telaDoBotao() returns for every exercise.
// The entry may be an empty string, as for the button that starts a companion program.
BotaoPrincipal botao(const QString &grupo, const QString &caption, const QString &nome, const QString &tela,
    Abertura abertura = Abertura::Modal, bool oculto = false)
{
    BotaoPrincipal item;
    item.grupo = grupo;
    item.caption = caption;
    item.nome = nome;
    item.telas = QStringList { tela };
    item.abertura = abertura;
    item.oculto = oculto;
    return item;
}

// Makes a button with two screens by adding the second to what botao() built. The order counts:
// telaDoBotao() takes entry 0 before exercicioLimite and entry 1 from that year on.
BotaoPrincipal porExercicio(const QString &grupo, const QString &caption, const QString &nome, const QString &antes,
    const QString &desde, int exercicioLimite, Abertura abertura)
{
    BotaoPrincipal item = botao(grupo, caption, nome, antes, abertura);
    item.telas.append(desde);
    item.exercicioLimite = exercicioLimite;
    return item;
}

QList<BotaoPrincipal> montaBotoes()
{
    QList<BotaoPrincipal> botoes {
        porExercicio(SIGFIS, QStringLiteral("Gerador XML"), QStringLiteral("btnGeradorXML"),
            QStringLiteral("TfrmGeraArquivoXML2024"), QStringLiteral("TfrmGeraArquivoXML2026"), 2026,
            Abertura::FilhaMDI),
        botao(SIGFIS, QStringLiteral("Gerador TXT/XLS"), QStringLiteral("btnGeradorTXT"),
            QStringLiteral("TfrmGeraArquivoTXT2019"), Abertura::FilhaMDI),
        botao(SIGFIS, QStringLiteral("Delib. 248 XLS"), QStringLiteral("btnDelib248"), QStringLiteral("TFrmDelib248")),
        botao(Relacionamento, QStringLiteral("Entidades Contabeis"), QStringLiteral("btnEntidades"),
            QStringLiteral("TFSIGFISEntidade")),
        botao(Relacionamento, QStringLiteral("Unidade de Medida PPA"), QStringLiteral("btnUnidadeMedidaPPA"),
            QStringLiteral("TFUnidadeMedidaPPA")),
        botao(Relacionamento, QStringLiteral("Unidades Orçamentárias"), QStringLiteral("btnUnidades"),
            QStringLiteral("TFSigfisUnidade")),
        botao(Relacionamento, QStringLiteral("Unidade de Medida"), QStringLiteral("btnUnidadeMedida"),
            QStringLiteral("TFUnidadeMedida")),
        botao(Relacionamento, QStringLiteral("Fontes de Recursos"), QStringLiteral("btnFontes"),
            QStringLiteral("TFFonte"), Abertura::Modal, true),
        botao(Relacionamento, QStringLiteral("Conciliação e Regularização"), QStringLiteral("btnConciliacao"),
            QStringLiteral("TFrmConcilia_Novo"), Abertura::FilhaMDI),
        botao(Relacionamento, QStringLiteral("Receitas Orçamentárias"), QStringLiteral("btnReceitasOrcamentarias"),
            QStringLiteral("TFM9"), Abertura::Modal, true),
        botao(Relacionamento, QStringLiteral("Seq. Fonte/Conta Contábil "), QStringLiteral("btnFonteSequencia"),
            QStringLiteral("TFrmFonteSequencia"), Abertura::Modal, true),
        botao(Relacionamento, QStringLiteral("Códigos do KAVO"), QStringLiteral("btnCodigosKavo"),
            QStringLiteral("TFrmCadastroManualKAVO"), Abertura::FilhaMDI, true),
        porExercicio(Relacionamento, QStringLiteral("Plano de Contas"), QStringLiteral("btnPlanoContas"),
            QStringLiteral("TFPlanoContas"), QStringLiteral("TFRelMatriz"), 2024, Abertura::Modal),
        botao(Relacionamento, QStringLiteral("Categoria da Despesa"), QStringLiteral("btnCategoriaDespesa"),
            QStringLiteral("TFrmTipoCatec")),
        botao(Consultas, QStringLiteral("Receitas"), QStringLiteral("btnConsultaReceitas"),
            QStringLiteral("TFLReceita"), Abertura::Modal, true),
        botao(Consultas, QStringLiteral("Despesas"), QStringLiteral("btnConsultaDespesas"),
            QStringLiteral("TFLReceita"), Abertura::Modal, true),
        botao(Relatorios, QStringLiteral("Delib. 277 e Outros"), QStringLiteral("btnDelib277"),
            QStringLiteral("TfrmQZ_ANEXOS"), Abertura::FilhaMDI),
        botao(Relatorios, QStringLiteral("Delib. 285"), QStringLiteral("btnDelib285"), QStringLiteral("TFrmAnexos285"),
            Abertura::FilhaMDI),
        botao(Relatorios, QStringLiteral("Restos a Pagar"), QStringLiteral("btnRestosPagar"),
            QStringLiteral("TFRMEMPRESTOS")),
        botao(Relatorios, QStringLiteral("Comparativo Receitas"), QStringLiteral("btnComparativoReceitas"),
            QStringLiteral("TFrmCompReceitaAgrupada")),
        botao(Relatorios, QStringLiteral("Comparativo Despesas"), QStringLiteral("btnComparativoDespesas"),
            QStringLiteral("TFrmCompDespesaAgrupada")),
        botao(Relatorios, QStringLiteral("Passivo por Fonte"), QStringLiteral("btnPassivoFonte"),
            QStringLiteral("TFrmPassivoFonte")),
        botao(Relatorios, QStringLiteral("Despesas com Educação"), QStringLiteral("btnDespesasEducacao"),
            QStringLiteral("TFrmDespesasEducacao")),
        botao(Utilitarios, QStringLiteral("Responsáveis"), QStringLiteral("btnResponsaveis"),
            QStringLiteral("TFrmCadResponsaveis")),
        botao(Utilitarios, QStringLiteral("Licitações (Disp/Inexig.)"), QStringLiteral("btnDispensaInexig"),
            QStringLiteral("TFrmDispensaInexig"), Abertura::Modal, true),
        botao(Utilitarios, QStringLiteral("Disp./Inexig. (DARIDOR)"), QStringLiteral("btnLicitacaoDispensa"),
            QStringLiteral("TFrmLicitacaoDispensa"), Abertura::Modal, true),
        botao(Utilitarios, QStringLiteral("Acertar Envio Dotação Orçam."), QStringLiteral("btnDateDesdis"),
            QStringLiteral("TfrmDateDesdis")),
        botao(Utilitarios, QStringLiteral("Contratos"), QStringLiteral("btnContratos"),
            QStringLiteral("TFrmContratosEnvio"), Abertura::Modal, true),
        botao(Utilitarios, QStringLiteral("Caminho do Editor de Texto"), QStringLiteral("btnCaminhoNotas"),
            QStringLiteral("TfrmCaminhoNotas"), Abertura::ModalComFundo, true),
        botao(Utilitarios, QStringLiteral("Importar XLS"), QStringLiteral("btnImportaXLS"),
            QStringLiteral("TfrmImportaXLS")),
        botao(Utilitarios, QStringLiteral("Parâmetros"), QStringLiteral("btnParametros"),
            QStringLiteral("TFrmParametros")),
        botao(ItensOcultos, QStringLiteral("Acerta Cadastro Duplicado  (Fornecedores)"),
            QStringLiteral("btnCadastroDuplicado"), QString(), Abertura::Programa),
    };
    // The hint is filled in afterwards because botao() takes no hint. The button is found by its
    // nome, so renaming it in the table above without changing this test would lose the hint
    // silently.
    for (BotaoPrincipal &item : botoes) {
        if (item.nome == u"btnFonteSequencia")
            item.hint = QStringLiteral("Relacionar a Sequência do KAVO por Fonte de Recurso Código e Conta Contábil do "
                                       "sistema MIRU");
    }
    return botoes;
}

} // namespace

const QList<GrupoPrincipal> &gruposPrincipal()
{
    static const QList<GrupoPrincipal> grupos { { SIGFIS, true }, { Relacionamento, true }, { Consultas, false },
        { Relatorios, true }, { Utilitarios, true }, { ItensOcultos, false } };
    return grupos;
}

const QList<BotaoPrincipal> &botoesPrincipal()
{
    // Built on the first call and kept for the whole run, so references to the list and its
    // entries stay valid. The group constants must be constructed by then, which rules out a call
    // from another source file's static initializer.
    static const QList<BotaoPrincipal> botoes = montaBotoes();
    return botoes;
}

// With the limit 2026 of "Gerador XML", exercise 2025 opens TfrmGeraArquivoXML2024 and 2026 opens
// TfrmGeraArquivoXML2026.
QString telaDoBotao(const BotaoPrincipal &botao, int exercicio)
{
    if (botao.telas.size() > 1)
        return exercicio < botao.exercicioLimite ? botao.telas.at(0) : botao.telas.at(1);
    // value(0) gives an empty string for a button without screens, where at(0) would be out of
    // range.
    return botao.telas.value(0);
}

// The comparison with "SIM" is exact: "sim" or a value with blanks leaves multi-entity mode off.
// Missing values read as empty strings, so an absent key gives the same result as a switched-off
// mode.
EntidadeRegistro leRegistroMIRU8(const QSettings &registro)
{
    EntidadeRegistro entidade;
    entidade.multiEntidade = registro.value(QStringLiteral("MULT")).toString() == u"SIM";
    entidade.empresa = registro.value(QStringLiteral("EMPRESA")).toString();
    return entidade;
}

std::unique_ptr<QSettings> abreRegistroMIRU8()
{
    // HKEY_CURRENT_USER\Software\MIRU8 on Windows; the user's settings file of that name elsewhere.
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("MIRU8"));
}

// QSettings objects made without explicit names take these two, so this has to run before the
// first of them is constructed.
void setApplicationIdentity()
{
    QCoreApplication::setOrganizationName(QStringLiteral("MIRU8"));
    QCoreApplication::setApplicationName(QStringLiteral("KAVO-QZ [versão 2022]"));
}

// Both globals are set before any check. When the entity turns out to be unusable just
// MultiEntidade is taken back, and EmpresaSelecionada keeps the text from the registry. An empty
// result therefore means that multi-entity mode is off.
QString aplicaEntidadeSelecionada(Tdm &dm, const EntidadeRegistro &registro)
{
    MultiEntidade = registro.multiEntidade;
    EmpresaSelecionada = registro.empresa;
    if (!MultiEntidade)
        return QString();
    bool numero = false;
    // Blanks around the number are accepted, so " 12 " gives 12, while "12A" and an empty text
    // leave numero false.
    const int empresa = registro.empresa.trimmed().toInt(&numero);
    // An entity that is not a number cannot exist: multi-entity mode goes off as for a missing one.
    if (!numero) {
        MultiEntidade = false;
        return QString();
    }
    // The entity of the session's database number.
    dm.QrEntidade.close();
    // The entity number goes in as a parameter; the session's database filter is text, joined with
    // AND because the WHERE is already there.
    dm.QrEntidade.setSql(QStringLiteral("select EMPRESA, NOME from TABEMPRESA WHERE EMPRESA =:EMPRESA")
        + dm.CadCli->FiltraDB(QString(), QStringLiteral("AND")));
    dm.QrEntidade.paramByName(QStringLiteral("EMPRESA")).value = platform::data::Value(empresa);
    dm.QrEntidade.open();
    // For entity 12 named "Prefeitura" the label becomes "12. Prefeitura". It is copied out before
    // the query closes, since the fields belong to the open row.
    QString rotulo;
    if (!dm.QrEntidade.isEmpty())
        rotulo = dm.QrEntidade.fieldByName(QStringLiteral("EMPRESA")).asString() + QStringLiteral(". ")
            + dm.QrEntidade.fieldByName(QStringLiteral("NOME")).asString();
    else
        MultiEntidade = false;
    dm.QrEntidade.close();
    return rotulo;
}

// Each table is handled on its own, with its own count, log exclusion and transaction. If RECDIS
// fails, the move already committed for DESDIS stays; if DESDIS fails, the exception leaves the
// loop and RECDIS is not reached.
void MoveCodigosKavo(Tdm &dm)
{
    for (const QString &tabela : { QStringLiteral("DESDIS"), QStringLiteral("RECDIS") }) {
        dm.QrAtualiza.close();
        // COALESCE makes NULL and an empty code count alike as "no code", so the count covers just
        // rows that really carry one.
        dm.QrAtualiza.setSql(QStringLiteral("SELECT COUNT(*) AS QTDE FROM ") + tabela
            + QStringLiteral(" WHERE COALESCE(COD_KAVO, '') <> '' ")
            + dm.CadCli->FiltraDB(tabela, QStringLiteral("AND")));
        dm.QrAtualiza.open();
        const qint64 comCodigo = dm.QrAtualiza.fieldValue(QStringLiteral("QTDE")).toInt();
        dm.QrAtualiza.close();
        // A single filled COD_KAVO is enough to leave this table alone. This is what makes the
        // move one-off: once it has filled a code, a later call stops here and cannot overwrite
        // codes with the emptied BALCO_KAVO.
        if (comCodigo != 0)
            continue;

        // The same restriction as in the count, now led by WHERE because the two updates have no
        // other condition. Without it they would also change rows of other database numbers.
        const QString filtro = dm.CadCli->FiltraDB(tabela, QStringLiteral("WHERE"));
        // The table goes back into the change log whatever happens to the update.
        TabelaForaDoLog foraDoLog(dm.Conexao, tabela);
        // The exclusion from the log is declared before the transaction starts and outside the try
        // block, so it ends after the commit or the rollback.
        dm.Conexao.StartTransaction();
        try {
            dm.QRAUX4.execSql(
                QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET COD_KAVO = BALCO_KAVO ") + filtro);
            // Has to follow the copy, as it clears the column the copy reads. Both updates share
            // one transaction, so a failure between them cannot leave codes in both columns or in
            // neither.
            dm.QRAUX4.execSql(QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET BALCO_KAVO = NULL ") + filtro);
            dm.Conexao.Commit();
        } catch (...) {
            dm.Conexao.Rollback();
            // The error goes on to the caller after the rollback, so a failed move is not mistaken
            // for a finished one.
            throw;
        }
    }
}

bool botoesPorPermissaoVisiveis(bool modoDesign, const QString &login, TDmPermissao &permissao)
{
    // Evaluated from left to right: the permission is queried only when neither design mode nor
    // the login settles the answer. The login has to be exactly "MASTER", in capitals.
    return modoDesign || login == u"MASTER" || permissao.Verifica_permissao(QStringLiteral("CONTAS"));
}

// dayName() is given a number that counts from Sunday as 1, so Qt's number is shifted: Wednesday 3
// becomes 3 % 7 + 1 = 4, and Sunday 7 becomes 7 % 7 + 1 = 1. An invalid date gives an empty text.
QString dataPorExtenso(const QDate &data)
{
    if (!data.isValid())
        return QString();
    // QDate counts the week from Monday (1) to Sunday (7).
    return platform::data::brazil::dayName(data.dayOfWeek() % 7 + 1) + QStringLiteral(", ")
        + QString::number(data.day()) + QStringLiteral(" de ") + platform::data::brazil::monthName(data.month())
        + QStringLiteral(" de ") + QString::number(data.year());
}

QString horaDaBarra(const QTime &hora)
{
    // The hour keeps its natural width, while minutes and seconds are filled with zeros to two
    // digits.
    return QString::number(hora.hour()) + u':' + QStringLiteral("%1").arg(hora.minute(), 2, 10, QLatin1Char('0')) + u':'
        + QStringLiteral("%1").arg(hora.second(), 2, 10, QLatin1Char('0'));
}

QString nomeTribunal()
{
    return installationSetting(QStringLiteral("NOME_TRIBUNAL"), QStringLiteral("Tribunal de Contas do Estado"));
}

QString nomeFornecedor()
{
    return installationSetting(QStringLiteral("NOME_FORNECEDOR"), QStringLiteral("KAVO-QZ"));
}

} // namespace core

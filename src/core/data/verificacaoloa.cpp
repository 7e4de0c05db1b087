/*
 * Checks the budget against the AUDESP rules and leaves the findings in a text file.
 * LOA_VERIFICACAO_INICIAL drives one run: it loads the chart of codes, renumbers project 9999,
 * runs four checks that append to linhas, and writes the lines at the end, even after a failure.
 * The steps share the module's scratch query and one filtered chart, so they cannot overlap. The
 * expense check relies on the "3" filter that carregaPlano leaves, so it has to run before the
 * revenue check, which switches the filter to "4".
 */
#include "basedados.h"

#include "gravacaoincerta.h"
#include "logdb.h"
#include "transacaooperacao.h"

#include "core/config/configuracao.h"
#include "core/data/databasenumber.h"
#include "platform/os/atomicfile.h"
#include "platform/os/errormessage.h"
#include "platform/os/pathlookup.h"
#include "platform/os/win1252.h"
#include "platform/ui/dialogs.h"

#include <algorithm>
#include <stdexcept>

namespace core {

using platform::data::Value;

namespace {

const QString arquivoInconsistencias = QStringLiteral("ERAUDESP.TXT");
const QString verificacaoInterrompida
    = QStringLiteral("A verificação do orçamento foi interrompida por uma falha: o que vem depois dela não foi "
                     "verificado. O arquivo %1 registra a falha.");

const QString notaInicial = QStringLiteral(
    "ATENÇÃO: AS LINHAS MARCADAS COMO INVÁLIDAS PARA AUDESP DEVEM SER COMPARADAS COM AS TABELAS DE CÓDIGOS DA "
    "AUDESP PUBLICADAS NO SITE DO TRIBUNAL DE CONTAS DO ESTADO DE SÃO PAULO.");

// Fund-source groups the court accepts on an expense budget line.
bool grupoDeFonteValido(const QString &grupo)
{
    // The comparison is by number, so "04" and "4" are the same group; text that is not a number
    // is refused.
    static const QList<int> validos = { 0, 4, 5, 10, 11, 12, 16, 17, 20, 21, 22, 97, 99 };
    bool numero = false;
    const int valor = grupo.trimmed().toInt(&numero);
    return numero && validos.contains(valor);
}

QString soDigitos(const QString &texto)
{
    QString digitos;
    for (const QChar c : texto) {
        if (c.isDigit())
            digitos += c;
    }
    return digitos;
}

// The lines and the queries of one run of the check.
class VerificacaoInicialLoa
{
public:
    // The query and the chart belong to the module and are only borrowed here; whatever they held
    // before the run is lost.
    explicit VerificacaoInicialLoa(Tdm &dm)
        : m_dm(dm)
        , m_query(dm.QrAtualiza)
        , m_plano(dm.CdsXML)
    {
    }

    void carregaPlano();
    void renomeiaProjetoAtividade9999();
    void verificaProjetosAtividades();
    void verificaFichasDeDespesa();
    void verificaCodigosDeReceita();
    void verificaEntidadeDasReceitas();

    // The lines of the output file in order. The caller puts the opening note in first, so a list
    // of one line means nothing was found.
    QStringList linhas;

private:
    // Closes the scratch query and gives it the statement.
    void prepara(const QString &sql);
    QString texto(const QString &campo) const { return m_query.fieldByName(campo).asString(); }
    // Shows only the chart's codes that begin with the digit.
    void filtraPlano(const QString &digito);
    // Whether the code is in the exercise's chart. A missing code is shortened (its digits from the ninth back to
    // the second set to 0 one by one) and judged by the first shortening found: valid unless its TIPO is "2".
    bool codigoValido(QString codigo);

    Tdm &m_dm;
    Intercept::FireDAC::TFDQuery &m_query;
    platform::data::ClientDataSet &m_plano;
};

void VerificacaoInicialLoa::prepara(const QString &sql)
{
    m_query.close();
    m_query.setSql(sql);
}

void VerificacaoInicialLoa::filtraPlano(const QString &digito)
{
    // The filter is off while its text changes, so the new text takes effect in one step when it
    // is turned on again.
    m_plano.setFiltered(false);
    m_plano.setFilterText(QStringLiteral("CODIGO LIKE '") + digito + QStringLiteral("%'"));
    m_plano.setFiltered(true);
}

void VerificacaoInicialLoa::carregaPlano()
{
    // The dataset may still carry another reader's filter or command; both are cleared so that
    // they do not act on the chart loaded from the file.
    m_plano.close();
    m_plano.setFiltered(false);
    m_plano.setFilterText(QString());
    m_plano.setCommandText(QString());
    m_plano.loadFromFile(platform::os::resolveExistingPath(RetornaCaminho(QStringLiteral("TD")) + m_dm.ArqPlanoXML));
    try {
        // The first filter also tests the loaded chart. If it fails, the user is told to update
        // the file and the error is rethrown, so the caller records it and none of the checks run.
        // A failure of the load itself skips this message.
        filtraPlano(QStringLiteral("3"));
    } catch (const std::exception &erro) {
        platform::ui::Message mensagem;
        mensagem.type = platform::ui::MessageType::Custom;
        mensagem.text = QStringLiteral("Tabdef está desatualizado! Atualize o TABDEF! O seguinte erro ocorreu:");
        mensagem.detail = platform::os::errorMessage(erro);
        platform::ui::Dialogs::current().show(mensagem);
        throw;
    }
}

bool VerificacaoInicialLoa::codigoValido(QString codigo)
{
    const auto procura = [this](const QString &codigoProcurado) {
        // A code counts only together with the exercise's year. The row found becomes the current
        // one, which the reading of TIPO below depends on.
        return m_plano.locate(QStringLiteral("CODIGO;ANO"), { Value(codigoProcurado), Value(m_dm.DMExercicio) });
    };
    // An exact match is valid whatever its TIPO; the type matters only for a shortened code.
    if (procura(codigo))
        return true;
    // Positions count from 1, and the first digit is never replaced, so the code stays in its part
    // of the chart. "333903999" is tried as 333903990, 333903900, 333903000, 333900000 and so on
    // down to 300000000. A code shorter than nine characters starts at its own last one.
    for (int posicao = std::min<int>(9, codigo.size()); posicao >= 2; --posicao) {
        codigo[posicao - 1] = u'0';
        if (procura(codigo))
            return m_plano.fieldByName(QStringLiteral("TIPO")).asString() != u"2";
    }
    return false;
}

void VerificacaoInicialLoa::renomeiaProjetoAtividade9999()
{
    // If 0999 already exists, nothing is renamed, since the update would give two projects the
    // same code. The last argument of databaseFilter is the keyword that joins its condition: AND
    // after an existing WHERE, WHERE where the statement has none.
    prepara(QStringLiteral("SELECT COUNT(*) AS QTDE FROM TABPROJATIV WHERE PROJATIV = :PROJATIV")
        + databaseFilter(m_dm, QString(), QStringLiteral("AND")));
    m_query.paramByName(QStringLiteral("PROJATIV")).value = Value(QStringLiteral("0999"));
    m_query.open();
    const bool existe0999 = m_query.fieldByName(QStringLiteral("QTDE")).value().toInt() != 0;
    m_query.close();
    if (existe0999)
        return;

    // Declared before the transaction and therefore destroyed after it, so it is still in force
    // while the update is committed or rolled back. If execSql throws, the transaction's
    // destructor undoes the work.
    TabelaForaDoLog foraDoLog(m_dm.Conexao, QStringLiteral("TABPROJATIV"));
    TransacaoDaOperacao transacao(m_dm.Conexao);
    prepara(QStringLiteral("UPDATE TABPROJATIV SET PROJATIV = :NOVO WHERE PROJATIV = :ANTIGO")
        + databaseFilter(m_dm, QString(), QStringLiteral("AND")));
    m_query.paramByName(QStringLiteral("NOVO")).value = Value(QStringLiteral("0999"));
    m_query.paramByName(QStringLiteral("ANTIGO")).value = Value(QStringLiteral("9999"));
    m_query.execSql();
    transacao.commit();
}

void VerificacaoInicialLoa::verificaProjetosAtividades()
{
    // DISTINCT gives one line for each wrong code, however many budget lines use it.
    prepara(QStringLiteral("SELECT DISTINCT PROJATIV FROM DESORC")
        + databaseFilter(m_dm, QString(), QStringLiteral("WHERE")) + QStringLiteral(" ORDER BY PROJATIV"));
    m_query.open();
    for (m_query.first(); !m_query.eof(); m_query.next()) {
        const QString codigo = texto(QStringLiteral("PROJATIV"));
        // An empty code matches none of the three digits and is reported too.
        if (codigo.startsWith(u'0') || codigo.startsWith(u'1') || codigo.startsWith(u'2'))
            continue;
        linhas.append(QStringLiteral("-> TABELA DA DESPESA - PROJETO/ATIVIDADE INVÁLIDO PARA AUDESP ->") + codigo
            + QStringLiteral(" (DEVEM COMEÇAR COM 0,1,2)! Entre nos cadastrados auxiliares - Tabela da despesa - "
                             "Funcional programática - Projeto/Atividade e altere o código ")
            + codigo + QStringLiteral(" (DEVEM COMEÇAR COM 0,1,2)!"));
    }
    m_query.close();
}

void VerificacaoInicialLoa::verificaFichasDeDespesa()
{
    prepara(QStringLiteral("SELECT FICHA, FONGRUPO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO FROM DESORC")
        + databaseFilter(m_dm, QString(), QStringLiteral("WHERE")) + QStringLiteral(" ORDER BY FICHA"));
    m_query.open();
    for (m_query.first(); !m_query.eof(); m_query.next()) {
        const QString ficha = texto(QStringLiteral("FICHA"));
        const QString grupoFonte = texto(QStringLiteral("FONGRUPO"));
        // A blank group is tested first because grupoDeFonteValido would refuse it as well, and
        // the two cases get different lines. Neither stops the category check, so one FICHA can
        // add several lines.
        if (grupoFonte.trimmed().isEmpty())
            linhas.append(
                QStringLiteral("->FICHA DA DESPESA ") + ficha + QStringLiteral(" SEM GRUPO DA FONTE DE RECURSO!"));
        else if (!grupoDeFonteValido(grupoFonte))
            linhas.append(QStringLiteral("->FICHA DA DESPESA ") + ficha
                + QStringLiteral(" COM GRUPO DA FONTE DE RECURSO INVÁLIDO! ->") + grupoFonte);

        const QStringList partes = { texto(QStringLiteral("CATEGORIA")), texto(QStringLiteral("GRUPO")),
            texto(QStringLiteral("MODALIDADE")), texto(QStringLiteral("ELEMENTO")), texto(QStringLiteral("DESDOBRO")) };
        // The chart stores expense codes with a leading 3 that the budget line lacks: 3, 3, 90, 39
        // and 99 become "333903999". The message shows the parts joined by dots instead, without
        // that digit.
        const QString codigo = u'3' + partes.join(QString());
        // The contingency reserves of the treasury and of the pension scheme.
        if (codigo == u"399999999" || codigo == u"377999999" || codigoValido(codigo))
            continue;
        linhas.append(QStringLiteral("-> FICHA DA DESPESA - CATEGORIA INVÁLIDA PARA AUDESP:") + partes.join(u'.')
            + QStringLiteral(" FICHA:") + ficha + QStringLiteral(" ALTERE PARA UMA CLASSIFICAÇÃO VÁLIDA."));
        // The hint is for lines that look like a reserve by their CATEGORIA but were not written
        // as one of the two accepted codes.
        if (partes.front() == u"9" || partes.front() == u"7")
            linhas.append(
                QStringLiteral("OBS:RESERVA DE CONTINGÊNCIA DEVE SER:9.9.99.99.99 E RESERVA DO RPPS: 7.7.99.99.99"));
    }
    m_query.close();
}

void VerificacaoInicialLoa::verificaCodigosDeReceita()
{
    // The chart still shows the expense codes at this point; without the change the revenue codes
    // would be looked up among them.
    filtraPlano(QStringLiteral("4"));
    // Takes the revenue codes that at least one RECORC row uses, so unused entries of RECTAB are
    // not reported. Both tables get the database condition, each under its own alias.
    prepara(QStringLiteral("SELECT T.CODRE FROM RECTAB T WHERE EXISTS (SELECT 1 FROM RECORC R WHERE R.CODRE = T.CODRE")
        + databaseFilter(m_dm, QStringLiteral("R"), QStringLiteral("AND")) + u')'
        + databaseFilter(m_dm, QStringLiteral("T"), QStringLiteral("AND")) + QStringLiteral(" ORDER BY T.CODRE"));
    m_query.open();
    for (m_query.first(); !m_query.eof(); m_query.next()) {
        // Eight digits plus the leading 4 make the nine that codigoValido shortens:
        // "1112.02.00.01" is cut to "11120200" and looked up as "411120200". The line reports the
        // digits without the 4.
        const QString digitos = soDigitos(texto(QStringLiteral("CODRE"))).left(8);
        if (codigoValido(u'4' + digitos))
            continue;
        linhas.append(QStringLiteral("->CODIGO DE RECEITA INVÁLIDO PARA AUDESP:") + digitos
            + QStringLiteral(" SOLUÇÃO: ENTRE NO MÓDULO ORÇAMENTO->CADASTROS AUXILIARES->TABELA DA RECEITA E ALTERE "
                             "O CÓDIGO DE RECEITA PARA UM CÓDIGO VÁLIDO"));
    }
    m_query.close();
}

void VerificacaoInicialLoa::verificaEntidadeDasReceitas()
{
    // Only NULL counts as missing here; a zero in EMPRESA is not reported.
    prepara(QStringLiteral("SELECT FICHA FROM RECORC WHERE EMPRESA IS NULL")
        + databaseFilter(m_dm, QString(), QStringLiteral("AND")) + QStringLiteral(" ORDER BY FICHA"));
    m_query.open();
    for (m_query.first(); !m_query.eof(); m_query.next())
        linhas.append(QStringLiteral("->FICHA DA RECEITA ") + texto(QStringLiteral("FICHA"))
            + QStringLiteral(" SEM ESPECIFICAÇÃO DA ENTIDADE !"));
    m_query.close();
}

// The court chart is a scratch table of the module: it is left closed and unfiltered for the next reader.
class PlanoDeVolta
{
public:
    explicit PlanoDeVolta(platform::data::ClientDataSet &plano)
        : m_plano(plano)
    {
    }
    // Runs on every way out of the block that holds it, including an exception.
    ~PlanoDeVolta()
    {
        m_plano.close();
        m_plano.setFiltered(false);
        m_plano.setFilterText(QString());
    }
    PlanoDeVolta(const PlanoDeVolta &) = delete;
    PlanoDeVolta &operator=(const PlanoDeVolta &) = delete;

private:
    platform::data::ClientDataSet &m_plano;
};

// Windows-1252 lines ending with CR LF, like the installation's other text files; line breaks inside a line (an
// error text) become CR LF too.
void gravaLinhas(const QString &caminho, const QStringList &linhas)
{
    // All breaks are first reduced to LF and turned into CR LF in one step at the end; replacing
    // LF directly would turn an existing CR LF into CR CR LF. "a\r\nb" ends up as "a\r\nb\r\n".
    QString texto;
    for (const QString &linha : linhas)
        texto += QString(linha).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n') + u'\n';
    texto.replace(u'\n', QStringLiteral("\r\n"));
    platform::os::writeAtomically(caminho, platform::os::win1252::encode(texto));
}

} // namespace

// Returns true when there is something to read in the file, a finding or a failure, and false when
// the check found nothing or does not apply.
bool Tdm::LOA_VERIFICACAO_INICIAL()
{
    // Leaves before anything is written, so a file from an earlier run stays as it is.
    if (!VerificaEstadoSP())
        return false;
    const QString caminho
        = platform::os::resolveExistingPath(RetornaCaminho(QStringLiteral("D")) + arquivoInconsistencias);

    VerificacaoInicialLoa verificacao(*this);
    verificacao.linhas.append(notaInicial);
    bool falhou = false;
    try {
        // Created before the load and inside the try, so the chart is already closed and
        // unfiltered when the handler below shows its message.
        PlanoDeVolta planoDeVolta(CdsXML);
        verificacao.carregaPlano();
        // Only a commit without an answer is handled here and lets the checks go on; any other
        // error of the renumbering goes to the outer handler and skips them.
        try {
            verificacao.renomeiaProjetoAtividade9999();
        } catch (const platform::db::UnconfirmedCommit &perdida) {
            // The renumbering may have been stored: the checks that follow read the projects as the database
            // holds them once it answers again.
            avisaGravacaoIncerta(perdida, respondeDeNovo(Conexao));
        }
        verificacao.verificaProjetosAtividades();
        verificacao.verificaFichasDeDespesa();
        verificacao.verificaCodigosDeReceita();
        verificacao.verificaEntidadeDasReceitas();
    } catch (const std::exception &erro) {
        const QString texto = platform::os::errorMessage(erro);
        // Added after the findings made so far, which are kept; the failure is the last line of
        // the file.
        verificacao.linhas.append(QStringLiteral("FALHA-> ") + texto);
        falhou = true;
        platform::ui::Message mensagem;
        mensagem.type = platform::ui::MessageType::Warning;
        mensagem.caption = QStringLiteral("Atenção");
        mensagem.text = verificacaoInterrompida.arg(arquivoInconsistencias);
        mensagem.detail = texto;
        platform::ui::Dialogs::current().show(mensagem);
    }
    // Outside the try, so an error while writing the file goes to the caller instead of being
    // shown as an interrupted check.
    gravaLinhas(caminho, verificacao.linhas);
    // The opening note is always there, so findings start at the second line.
    return falhou || verificacao.linhas.size() > 1;
}

} // namespace core

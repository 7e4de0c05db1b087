/*
 * Reads and changes the report layouts stored in RB_RELATORIOS and puts the default one on a
 * report before it prints. TabelaLayouts works on the layouts of one form and component; its
 * public writing methods go through altera, which gives each change a transaction and turns an
 * ordinary failure into false. TdmRelatorios creates such a table when it needs one:
 * CarregarLayoutPadrao loads the default and then stamps the footers, ImportarArquivoLayout turns
 * a file into the new default, and AbrirGerenciadorLayout hands the report to an installed
 * callback.
 */
#include "udmrelatorios.h"

#include "core/app/applicationcontext.h"
#include "core/app/principalregras.h"
#include "core/config/configuracao.h"
#include "core/data/basedados.h"
#include "core/data/rotinas.h"
#include "core/data/transacaooperacao.h"
#include "core/helpers/general.h"
#include "platform/db/error.h"
#include "platform/os/atomicfile.h"
#include "platform/os/errormessage.h"
#include "platform/os/pathlookup.h"
#include "platform/ui/dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace reports::infra {

using Intercept::FireDAC::TFDConnection;
using Intercept::FireDAC::TFDQuery;
using platform::data::Value;
using platform::report::Band;
using platform::report::BandType;
using platform::report::Component;
using platform::report::ComponentType;
using platform::report::ReportError;
using platform::report::StoredFormat;

namespace {

// MODIFICADO holds the days counted from this date, with the time of day as the fraction: 2.5 is
// noon on 1900-01-01.
const QDateTime diaZero(QDate(1899, 12, 30), QTime(0, 0));
constexpr qint64 milissegundosDia = 24LL * 60 * 60 * 1000;

const QString colunasLista = QStringLiteral("PASTA, CODIGO, NOME, MODIFICADO, PADRAO, CHAVE_VANTREL, LAYOUT");

// The footer labels of the stamp, by name, so that a second stamp replaces them.
const QStringList rotulosRodape { QStringLiteral("ppRodapeSistema"), QStringLiteral("ppRodapeDataHora"),
    QStringLiteral("ppRodapeUsuario") };

} // namespace

double momentoArmazenado(const QDateTime &momento)
{
    // The date and time are taken as they read and treated as local, so a value in another time
    // zone is not converted.
    const QDateTime local(momento.date(), momento.time());
    return double(diaZero.msecsTo(local)) / double(milissegundosDia);
}

QDateTime momentoLido(double dias)
{
    // Many fractions of a day are not exact in a double, so the product is rounded; cutting it off
    // could lose a millisecond. A fraction of 0.25 gives 21,600,000 ms, which is 06:00.
    return diaZero.addMSecs(qRound64(dias * double(milissegundosDia)));
}

// Both names are put in upper case, so that the reading conditions and the rows written by insere
// agree whatever case the caller uses.
TabelaLayouts::TabelaLayouts(TFDConnection &conexao, const QString &formulario, const QString &componente)
    : m_conexao(conexao)
    , m_formulario(formulario.toUpper())
    , m_componente(componente.toUpper())
{
}

// LAYOUT is fetched only to tell its format. The bytes are not kept in the list, and layout()
// reads them again for the chosen row. CODIGO in the ordering settles rows of equal name.
QList<LayoutArmazenado> TabelaLayouts::ler(bool somentePadroes)
{
    TFDQuery query(QStringLiteral("sqlItem"));
    query.setConnection(&m_conexao);
    query.setSql(QStringLiteral("SELECT %1 FROM RB_RELATORIOS WHERE PASTA = 0 AND FORMULARIO = :FORM "
                                "AND COMPONENTE = :REPORT%2 ORDER BY NOME, CODIGO")
                     .arg(colunasLista, somentePadroes ? QStringLiteral(" AND PADRAO = 'S'") : QString()));
    query.paramByName(QStringLiteral("FORM")).value = m_formulario;
    query.paramByName(QStringLiteral("REPORT")).value = m_componente;
    query.open();
    QList<LayoutArmazenado> linhas;
    for (query.first(); !query.eof(); query.next()) {
        LayoutArmazenado linha;
        linha.PASTA = query.fieldValue(QStringLiteral("PASTA")).toInt();
        linha.CODIGO = query.fieldValue(QStringLiteral("CODIGO")).toInt();
        linha.NOME = query.fieldValue(QStringLiteral("NOME")).toString();
        linha.MODIFICADO = momentoLido(query.fieldValue(QStringLiteral("MODIFICADO")).toDouble());
        linha.PADRAO = query.fieldValue(QStringLiteral("PADRAO")).toString();
        linha.protegido = !query.fieldValue(QStringLiteral("CHAVE_VANTREL")).isNull();
        linha.formato = platform::report::storedFormat(query.fieldValue(QStringLiteral("LAYOUT")).toBytes());
        linhas.append(linha);
    }
    query.close();
    return linhas;
}

QList<LayoutArmazenado> TabelaLayouts::todos()
{
    return ler(false);
}

QList<LayoutArmazenado> TabelaLayouts::padroes()
{
    return ler(true);
}

// Selects by code alone, without form or component. A missing row gives an empty array, not an
// error.
QByteArray TabelaLayouts::layout(int codigo)
{
    TFDQuery query(QStringLiteral("sqlLayout"));
    query.setConnection(&m_conexao);
    query.setSql(QStringLiteral("SELECT LAYOUT FROM RB_RELATORIOS WHERE PASTA = 0 AND CODIGO = :CODIGO"));
    query.paramByName(QStringLiteral("CODIGO")).value = codigo;
    query.open();
    const QByteArray bytes = query.isEmpty() ? QByteArray() : query.fieldValue(QStringLiteral("LAYOUT")).toBytes();
    query.close();
    return bytes;
}

// Runs mudanca in one transaction. True means that the commit went through; false means that the
// change was rolled back and its message passed to TrataErroBanco. The number of rows touched is
// not looked at, so a code without a row still gives true.
bool TabelaLayouts::altera(const std::function<void()> &mudanca)
{
    core::TransacaoDaOperacao transacao(m_conexao);
    try {
        mudanca();
        transacao.commit();
        return true;
    } catch (const platform::db::UnconfirmedCommit &) {
        // Passed on without rollback or message, since false would tell the caller that nothing
        // was changed. This handler stands ahead of the general one so that the case is not
        // treated as an ordinary failure.
        throw;
    } catch (const std::exception &erro) {
        transacao.rollback();
        core::TrataErroBanco(platform::os::errorMessage(erro));
        return false;
    }
}

// Opens no transaction, so it belongs inside altera, as in incluir and importar. The values are
// listed in the order in which the parameters appear in the SQL; a new parameter needs the same
// place in both.
void TabelaLayouts::insere(const QString &nome, const QByteArray &layout, const QString &padrao)
{
    TFDQuery query(QStringLiteral("sqlInclui"));
    query.setConnection(&m_conexao);
    query.execSql(QStringLiteral("INSERT INTO RB_RELATORIOS (PASTA, CODIGO, NOME, TIPO, MODIFICADO, LAYOUT, "
                                 "FORMULARIO, PADRAO, COMPONENTE) VALUES (0, 0, :NOME, 1, :MODIFICADO, :LAYOUT, "
                                 ":FORMULARIO, :PADRAO, :COMPONENTE)"),
        { nome, momentoArmazenado(QDateTime::currentDateTime()), layout, m_formulario, padrao, m_componente });
}

bool TabelaLayouts::incluir(const QString &nome, const QByteArray &layout)
{
    // A new layout starts without the default mark, so adding one does not change what prints.
    return altera([&] { insere(nome, layout, QStringLiteral("N")); });
}

// Replaces the bytes only; the name, the default mark and MODIFICADO stay as they are.
bool TabelaLayouts::gravarLayout(int codigo, const QByteArray &layout)
{
    return altera([&] {
        TFDQuery query(QStringLiteral("sqlGrava"));
        query.setConnection(&m_conexao);
        query.execSql(QStringLiteral("UPDATE RB_RELATORIOS SET LAYOUT = :LAYOUT WHERE PASTA = 0 AND CODIGO = :CODIGO"),
            { layout, codigo });
    });
}

bool TabelaLayouts::renomear(int codigo, const QString &nome)
{
    return altera([&] {
        TFDQuery query(QStringLiteral("sqlRenomeia"));
        query.setConnection(&m_conexao);
        query.execSql(QStringLiteral("UPDATE RB_RELATORIOS SET NOME = :NOME WHERE PASTA = 0 AND CODIGO = :CODIGO"),
            { nome, codigo });
    });
}

bool TabelaLayouts::excluir(int codigo)
{
    return altera([&] {
        TFDQuery query(QStringLiteral("sqlExclui"));
        query.setConnection(&m_conexao);
        query.execSql(QStringLiteral("DELETE FROM RB_RELATORIOS WHERE PASTA = 0 AND CODIGO = :CODIGO"), { codigo });
    });
}

// Leaves the other default marks alone, so several layouts can be default at once, and
// CarregarLayoutPadrao then asks which one to use. For a single default, call limparPadroes first.
bool TabelaLayouts::marcarPadrao(int codigo)
{
    return altera([&] {
        TFDQuery query(QStringLiteral("sqlPadrao"));
        query.setConnection(&m_conexao);
        query.execSql(
            QStringLiteral("UPDATE RB_RELATORIOS SET PADRAO = 'S' WHERE PASTA = 0 AND CODIGO = :CODIGO"), { codigo });
    });
}

// Like insere, relies on the transaction of its caller.
void TabelaLayouts::tiraPadroes()
{
    TFDQuery qrPadrao(QStringLiteral("qrPadrao"));
    qrPadrao.setConnection(&m_conexao);
    qrPadrao.execSql(QStringLiteral("UPDATE RB_RELATORIOS SET PADRAO = 'N' WHERE PASTA = 0 AND FORMULARIO = :FORM "
                                    "AND COMPONENTE = :REPORT"),
        { m_formulario, m_componente });
}

bool TabelaLayouts::limparPadroes()
{
    return altera([&] { tiraPadroes(); });
}

bool TabelaLayouts::importar(const QString &nome, const QByteArray &layout)
{
    // Clearing and inserting share one transaction: if the insert fails, the former defaults come
    // back. On success the imported layout is the only default.
    return altera([&] {
        tiraPadroes();
        insere(nome, layout, QStringLiteral("S"));
    });
}

// Has to be installed before a report with more than one default layout is loaded;
// CarregarLayoutPadrao throws otherwise.
TdmRelatorios::EscolhaLayout TdmRelatorios::escolheLayout;
// Optional: AbrirGerenciadorLayout skips the call when it is empty.
TdmRelatorios::Gerenciador TdmRelatorios::gerenciador;

TdmRelatorios::TdmRelatorios(core::Tdm &dm)
    : dm(dm)
{
}

TabelaLayouts TdmRelatorios::tabela(const QString &formulario, const QString &componente)
{
    return TabelaLayouts(dm.Conexao, formulario, componente);
}

QString TdmRelatorios::RetornaVersao() const
{
    return core::RetornaVersaoExe();
}

// A separate flag marks the value as read, so an empty VERSAO table is not queried again either.
// If the query throws, the flag stays false and the next call tries again.
QString TdmRelatorios::numeroScript()
{
    if (!m_versaoLida) {
        TFDQuery qrVersao(QStringLiteral("qrVersao"));
        qrVersao.setConnection(&dm.Conexao);
        qrVersao.setSql(QStringLiteral("SELECT NROSCRIPT FROM VERSAO"));
        qrVersao.open();
        m_nroScript = qrVersao.isEmpty() ? QString() : qrVersao.fieldValue(QStringLiteral("NROSCRIPT")).toString();
        m_versaoLida = true;
    }
    return m_nroScript;
}

// A missing, foreign or unreadable stored layout does not stop the printing; the report's own
// layout is used. A foreign one brings a notice and an unreadable one a warning, while any format
// other than Foreign and Native is passed over silently.
void TdmRelatorios::CarregarLayoutPadrao(const QList<Report *> &FORM, const QString &NOMELAYOUT, Report &RELATORIO)
{
    numeroScript(); // read once per run, before the layout
    TabelaLayouts layouts = tabela(NOMELAYOUT, RELATORIO.name());
    const QList<LayoutArmazenado> padroes = layouts.padroes();
    if (padroes.isEmpty()) {
        RELATORIO.setTemplateFileName(QString());
    } else {
        // With a single default the index stays 0 and nobody is asked. The answer is clamped to
        // the list: with three defaults, -1 becomes 0 and 7 becomes 2.
        int escolhido = 0;
        if (padroes.size() > 1) {
            if (!escolheLayout)
                throw std::logic_error("TdmRelatorios::escolheLayout not installed");
            escolhido = qBound(0, escolheLayout(padroes), int(padroes.size()) - 1);
        }
        const LayoutArmazenado &linha = padroes.at(escolhido);
        const QByteArray bytes = layouts.layout(linha.CODIGO);
        const StoredFormat formato = platform::report::storedFormat(bytes);
        if (formato == StoredFormat::Foreign) {
            // A layout in an unknown format: kept as it is, and the user told once.
            platform::ui::Dialogs::current().information(QStringLiteral("Layout"),
                QStringLiteral("layout em outro formato: impresso o layout padrão do sistema"));
        } else if (formato == StoredFormat::Native) {
            try {
                RELATORIO.loadLayout(bytes);
            } catch (const ReportError &erro) {
                platform::ui::Dialogs::current().warning(QStringLiteral("Layout"),
                    QStringLiteral("O layout \"%1\" não pôde ser lido e o relatório será impresso com o layout "
                                   "original.\n%2")
                        .arg(linha.NOME, erro.message()));
            }
        }
    }

    // Footer stamp.
    auto &cliente = dm.cdscliente;
    // The stamp comes after the loading because a loaded layout brings its own footer. The dataset
    // is opened on demand and left open.
    if (!cliente.active())
        cliente.open();
    // Only the exact value "S" switches the stamp on; a missing field, no client row or another
    // value leaves the footers alone. The reports stamped are those in FORM, so RELATORIO gets one
    // only if it is among them.
    const auto *campo = cliente.findField(QStringLiteral("DATAHORAREL"));
    if (!campo || cliente.isEmpty() || campo->asString() != u"S")
        return;
    for (Report *relatorio : FORM)
        carimbaRodape(*relatorio);
}

void TdmRelatorios::carimbaRodape(Report &relatorio)
{
    Band &rodape = relatorio.layout().pageFooter;
    // A layout saved from a stamped report contains these labels, so they are taken out first;
    // otherwise old and new texts would print over each other.
    rodape.components.removeIf(
        [](const Component &componente) { return rotulosRodape.contains(componente.name, Qt::CaseInsensitive); });
    if (rodape.height < 10)
        rodape.height = 10;
    const double altura = rodape.height;
    const QDateTime agora = QDateTime::currentDateTime();
    const QString textos[] = {
        core::nomeFornecedor() + QStringLiteral(" - (") + core::RetornaNomeExe() + QStringLiteral(" - ")
            + RetornaVersao() + QStringLiteral(" - ") + numeroScript() + QStringLiteral(")"),
        agora.toString(QStringLiteral("dd/MM/yyyy")) + u' ' + agora.toString(QStringLiteral("hh:mm")),
        QStringLiteral("Usuário: "),
    };
    const double tamanhos[] = { 8, 7, 6 };
    // The y values hang on the footer's height, so a taller band moves the stamp down: the first
    // label is at 7 in a band of 10 and at 11 in a band of 14.
    const QPointF posicoes[] = { { 20, altura - 3 }, { 20, altura }, { 140, altura } };
    // The arrays and rotulosRodape share the index i, so a further label needs an entry in each of
    // them and a higher limit here.
    for (int i = 0; i < 3; ++i) {
        Component rotulo;
        rotulo.type = ComponentType::Label;
        rotulo.name = rotulosRodape.at(i);
        rotulo.text = textos[i];
        rotulo.font.family = QStringLiteral("Roman 20cpi");
        rotulo.font.size = tamanhos[i];
        rotulo.rect = QRectF(posicoes[i], QSizeF(120, 3.5));
        rodape.components.append(rotulo);
    }
}

// With a file name, the current layout is saved under TMP and copied to REL_ORIGINAL before the
// callback can change RELATORIO. With an empty name, both reports reach the callback as they were
// passed.
void TdmRelatorios::AbrirGerenciadorLayout(
    const QString &FORMULARIO, const QString &ARQUIVO, Report &RELATORIO, Report &REL_ORIGINAL)
{
    if (!ARQUIVO.isEmpty()) {
        const QString pasta = core::RetornaCaminho(QStringLiteral("RTM")) + QStringLiteral("TMP/");
        QDir().mkpath(pasta);
        const QString arquivo = pasta + QStringLiteral("RELTMP_") + ARQUIVO;
        QFile::remove(arquivo);
        platform::os::writeAtomically(arquivo, RELATORIO.saveLayout());
        REL_ORIGINAL.setLayout(RELATORIO.layout());
    }
    if (gerenciador)
        gerenciador(*this, FORMULARIO.toUpper(), RELATORIO, REL_ORIGINAL);
    RELATORIO.setTemplateFileName(QString());
}

// Looks in both folders and does not stop after a hit. If both hold the file, the one from D is
// imported last and ends up as the default, because importar clears the earlier mark.
void TdmRelatorios::ImportarArquivoLayout(const QString &FORMULARIO, const QString &ARQUIVO, Report &RELATORIO)
{
    for (const QString &codigo : { QStringLiteral("RTM"), QStringLiteral("D") }) {
        // The file is found whatever the case of its name and folder.
        const QString caminho = platform::os::resolveExistingPath(core::RetornaCaminho(codigo) + ARQUIVO);
        const QString pasta = QFileInfo(caminho).path() + u'/';
        QFile arquivo(caminho);
        if (!arquivo.exists() || !arquivo.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = arquivo.readAll();
        arquivo.close();
        try {
            // Parsed only as a check: the result is dropped and the raw bytes are stored. A file
            // that fails keeps its name, and the loop goes on to the next folder.
            platform::report::readLayout(bytes);
        } catch (const ReportError &erro) {
            platform::ui::Dialogs::current().warning(QStringLiteral("Layout"),
                QStringLiteral("O arquivo de layout \"%1\" não foi importado.\n%2").arg(caminho, erro.message()));
            continue;
        }
        // The file is renamed only after the import was committed, so after a failure it can still
        // be imported later. It stays in its folder: X.RTM becomes _IMPORTADO_X.RTM.
        if (tabela(FORMULARIO, RELATORIO.name()).importar(ARQUIVO, bytes))
            QFile::rename(caminho, pasta + QStringLiteral("_IMPORTADO_") + ARQUIVO);
    }
}

// Replaced when core::dm() returns another module, and the cached script number goes with the old
// instance. Do not keep the returned reference across such a change.
TdmRelatorios &dmRelatorios()
{
    static std::unique_ptr<TdmRelatorios> instancia;
    core::Tdm *dm = core::dm();
    if (!dm)
        throw std::logic_error("dmRelatorios needs the central data module");
    if (!instancia || &instancia->dm != dm)
        instancia = std::make_unique<TdmRelatorios>(*dm);
    return *instancia;
}

} // namespace reports::infra

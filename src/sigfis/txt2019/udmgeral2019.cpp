/*
 * Generates, month by month, the court's monthly text files for one entity, together with a status
 * list and an error list. GERAR_ARQUIVOS reads the client and the fund sources once, and GeraMes
 * then prepares the dates, filters and folder of each month and calls the writers in a fixed
 * order. A writer built on EscreveArquivo opens its query in m_CdsAux, collects its records in
 * m_conteudo and replaces the delivered file only when the text is complete. NomeARQ, PathTXT and
 * STATUS_TXT are shared by these steps, so one file must be finished before the next begins.
 * Problems go through AdicionaErro into the list behind the report.
 */
#include "udmgeral2019.h"

#include "sigfis/frame/logerros.h"
#include "sigfis/frame/regrasgerador.h"
#include "sigfis/frame/relatorioerros.h"

#include "core/config/configuracao.h"
#include "core/config/installationsettings.h"
#include "core/data/basedados.h"
#include "core/data/databasenumber.h"
#include "core/data/sqlslots.h"
#include "core/data/xmlforfiles.h"
#include "core/helpers/conversion.h"
#include "core/helpers/general.h"
#include "core/helpers/submissiontext.h"
#include "core/intercept/tclientdataset.h"
#include "platform/data/brazilian.h"
#include "platform/data/columntext.h"
#include "platform/os/atomicfile.h"
#include "platform/os/errormessage.h"
#include "platform/os/win1252.h"

#include <QDir>
#include <QFile>

namespace sigfis::txt2019 {

using platform::data::FieldDef;
using platform::data::FieldType;

namespace {

// Compared with the first two characters of the chosen month item; 01 to 12 are real months, so
// this value cannot be mistaken for one.
const QString todosOsMesesItem = QStringLiteral("13");

// "1,50", "1.234,00": the size in kilobytes as "#,0.00".
QString kilobytes(qint64 bytes)
{
    // Works in hundredths of a kilobyte with integers; adding 512, half of the divisor, rounds to
    // the nearest hundredth. For 1536 bytes, (153600 + 512) / 1024 gives 150, shown as "1,50"; 5
    // bytes give 0 and 6 bytes give 1, shown as "0,01".
    const qint64 centesimos = (bytes * 100 + 512) / 1024;
    QString inteiro = QString::number(centesimos / 100);
    // Goes from right to left so that a dot already inserted does not shift the positions still to
    // come: "1234567" becomes "1234.567" and then "1.234.567". Stopping above zero keeps "123"
    // from getting a leading dot.
    for (qsizetype posicao = inteiro.size() - 3; posicao > 0; posicao -= 3)
        inteiro.insert(posicao, u'.');
    // Pads the hundredths to two digits, so that 5 hundredths read ",05" and not ",5".
    return inteiro + u',' + QStringLiteral("%1").arg(centesimos % 100, 2, 10, QLatin1Char('0'));
}

// Takes the shared error report layout and changes only the shapes in its group headers. Both
// loops go by reference, since a copy of a group or component would leave the layout as it was.
platform::report::Layout layoutErros()
{
    platform::report::Layout layout = layoutRelatorioErros(QStringLiteral("XML_Erros"));
    for (platform::report::Group &grupo : layout.groups) {
        for (platform::report::Component &componente : grupo.header.components) {
            if (componente.type == platform::report::ComponentType::Shape)
                componente.background = QColor(216, 216, 216);
        }
    }
    return layout;
}

} // namespace

// Every query here is given dm's connection by address, so dm must outlive this object. No query
// is opened in the constructor; it only prepares the datasets, so that the screen can bind to them
// before the first run.
TdmGeral_2019::TdmGeral_2019(core::Tdm &dm)
    : Relatorio(QStringLiteral("Relatorio"), layoutErros())
    , DMExercicio(dm.DMExercicio)
    , m_dm(dm)
    , _dmdXml(std::make_unique<core::TdmdXmlForFiles>(&dm))
    , m_CdsAux(std::make_unique<platform::db::Query>(QStringLiteral("CdsAux")))
    , m_qrQuery(std::make_unique<platform::db::Query>(QStringLiteral("qrQuery")))
    , m_CdsAuxiliar(std::make_unique<platform::db::Query>(QStringLiteral("CdsAuxiliar")))
    , m_CdsAuxiliar3(std::make_unique<platform::db::Query>(QStringLiteral("CdsAuxiliar3")))
    , m_CdsAuxiliar4(std::make_unique<platform::db::Query>(QStringLiteral("CdsAuxiliar4")))
    , m_CdsCotacaoItemXLS(std::make_unique<platform::db::Query>(QStringLiteral("CdsCotacaoItemXLS")))
    , m_arquivos(std::make_unique<platform::data::Dataset>(QStringLiteral("LstArqs")))
    , m_erros(std::make_unique<Intercept::Tclientdataset::TClientDataSet>(QStringLiteral("cdsXML_Erros")))
{
    // The queries share one connection, which is what puts their reads inside the single read
    // transaction that GERAR_ARQUIVOS holds.
    m_CdsAux->setConnection(&dm.Conexao);
    m_qrQuery->setConnection(&dm.Conexao);
    for (platform::db::Query *consulta :
        { m_CdsAuxiliar.get(), m_CdsAuxiliar3.get(), m_CdsAuxiliar4.get(), m_CdsCotacaoItemXLS.get() })
        consulta->setConnection(&dm.Conexao);
    // Created once here, because GeraMes only empties this list and never creates it.
    CriaListaArquivos();
    // The list's fields for the screen's error grid; the file is written when a run starts.
    montaListaErros(*m_erros, 256);
    // The name must be the one given to layoutRelatorioErros in layoutErros; it ties the report's
    // layout to this dataset.
    Relatorio.pipelines().add(QStringLiteral("XML_Erros"), *m_erros);
}

// Defaulted here, where the included headers make the types owned by the unique_ptr members
// complete, as their deletion requires.
TdmGeral_2019::~TdmGeral_2019() = default;

// --- The run ---

void TdmGeral_2019::GERAR_ARQUIVOS()
{
    // The run's reads share one read-only transaction, ended with the run however it ends; its writes (sent flags,
    // change-log exceptions) keep transactions of their own.
    const platform::db::ReadTransactionScope leituras(m_dm.Conexao);
    // The outcome of the previous run is cleared before anything that can fail, so that the screen
    // does not read old months or an old lock as the result of this run.
    MesesGerados.clear();
    MesTravado.clear();
    DataTrava = QDate();
    LeCliente();
    // Reduced to digits, as MEU_CLIENTE is, so that punctuation in the setting does not matter. An
    // empty result switches off the special number formats in MontaNumeroEmpenho and
    // FormataNumeroProcesso.
    m_clienteConfigurado
        = core::SomenteNumeros(core::installationSetting(QStringLiteral("CNPJ_EMPENHO_COMPOSTO"), QString()));
    // Loaded once for the run; the two maps then serve all its months.
    CarregaFontes();

    // The item starts with a two-digit number, so an item beginning "03 - " yields "03".
    const QString mesItem = _FiltrosTela._CboMes.left(2);
    m_todosOsMeses = mesItem == todosOsMesesItem;

    // An invalid date means that no lock applies, and the month loop then skips the comparison.
    DataTrava = m_dm.TravaDiarioEntidade(_FiltrosTela._Empresa);

    // A single month runs the same loop with equal bounds; the "all" item runs it from 1 to 12.
    const int primeiro = m_todosOsMeses ? 1 : core::parseInteger(mesItem);
    const int ultimo = m_todosOsMeses ? 12 : primeiro;
    _Parar = false;
    try {
        for (int mes = primeiro; mes <= ultimo; ++mes) {
            // One month forward and one day back gives the last day for any month length:
            // 2019-02-01 goes to 2019-03-01 and then 2019-02-28, and December passes through
            // January of the next year.
            const QDate fim = QDate(core::parseInteger(DMExercicio), mes, 1).addMonths(1).addDays(-1);
            // A month runs only if its last day is not after the lock date. With a lock on 31
            // March, January to March run and April, ending on the 30th, does not.
            if (DataTrava.isValid() && fim > DataTrava) {
                // Not generated: the screen says so when it leaves the run without any month.
                MesTravado = QStringLiteral("%1 - %2")
                                 .arg(mes, 2, 10, QLatin1Char('0'))
                                 .arg(core::RetornaNomeMes(QString::number(mes)));
                // Later months end later still and would fail the same test, so the loop ends here
                // and MesTravado names the first month refused.
                break;
            }
            if (mes == primeiro) {
                // The error list holds the entries of every month of the run, each marked with its month when there
                // are several; a run that generates no month leaves the previous run's list as it was.
                criaListaErros(*m_erros, 256);
                m_chavesErros.clear();
                ErrosTabelas.clear();
                if (m_view)
                    m_view->limpaArquivosComErro();
                ErrosGeral = 0;
                ComErro = false;
            }
            GeraMes(mes, m_todosOsMeses);
            // A stop ends the whole run: no further month.
            if (_Parar)
                break;
        }
    } catch (...) {
        // The wait window is closed and the button renamed before the error goes on to the caller,
        // otherwise the screen would stay in its running state. The progress positions are left
        // where the failure happened.
        if (m_view) {
            m_view->fechaAguarde();
            m_view->legendaParar(QStringLiteral("Fechar"));
        }
        throw;
    }
    if (m_view)
        m_view->legendaParar(QStringLiteral("Fechar"));
    // Fills both progress bars whatever was really counted, since unticked, stopped or locked work
    // does not add up to the maximum.
    _GPartesPosition = _GPartesMaximum;
    _GtodosPosition = _GTodosMaximum;
}

// Sets the exercise and the client number that the rest of the run depends on, so it must come
// before the month dates are computed and before the client number is compared.
void TdmGeral_2019::LeCliente()
{
    DMExercicio = m_dm.DMExercicio;
    Intercept::FireDAC::TFDQuery &cliente = m_dm.QrCliente;
    cliente.open();
    // The client record's exercise takes precedence; when it is blank the session's exercise,
    // assigned above, stays.
    const QString exercicio = cliente.fieldByName(QStringLiteral("MEXER")).asString().trimmed();
    if (!exercicio.isEmpty())
        DMExercicio = exercicio;
    MEU_CLIENTE = core::SomenteNumeros(cliente.fieldByName(QStringLiteral("CGC")).asString());
}

// Fund sources of the session's database (another database's code would give another sequence), and the
// account/fund-source relationship cache when the store holds it.
void TdmGeral_2019::CarregaFontes()
{
    // Both maps are rebuilt from nothing, so that codes of an earlier run cannot remain when a
    // source has been removed or the cache file is gone.
    m_sequenciaFonte.clear();
    m_cacheBalcoFonte.clear();
    platform::db::Query &fontes = *m_qrQuery;
    fontes.close();
    fontes.setSql(QStringLiteral("SELECT FONCODIGO, SEQUENCIAKAVO FROM FONCODIGO FONCODIGO")
        + core::databaseFilter(m_dm, QStringLiteral("FONCODIGO"), QStringLiteral("WHERE"))
        + QStringLiteral(" ORDER BY PK_FONCODIGO"));
    fontes.open();
    for (fontes.first(); !fontes.eof(); fontes.next()) {
        const QString codigo = fontes.fieldByName(QStringLiteral("FONCODIGO")).asString();
        // The first row wins. With the ORDER BY above, a code registered twice keeps the sequence
        // of its lowest PK_FONCODIGO on every run.
        if (!m_sequenciaFonte.contains(codigo))
            m_sequenciaFonte.insert(codigo, fontes.fieldByName(QStringLiteral("SEQUENCIAKAVO")).asString());
    }
    fontes.close();

    const QString cache
        = core::RetornaCaminho(QStringLiteral("D")) + QStringLiteral("CONFIG_FONCODIGO_BALCO_SEQUENCIA.XML");
    // The cache is optional: without it m_cacheBalcoFonte stays empty and the run goes on.
    if (!_dmdXml->XmlDbExiste(cache))
        return;
    platform::data::ClientDataSet relacao(QStringLiteral("CdsFonteBalcoSequencia"));
    _dmdXml->LoadXmlDb(relacao, cache);
    if (!relacao.active())
        return;
    for (relacao.first(); !relacao.eof(); relacao.next()) {
        // The separator is a control character that ordinary codes do not contain, so "12" with
        // "3" and "1" with "23" give different keys. A lookup must build its key the same way,
        // account first.
        const QString chave = relacao.fieldByName(QStringLiteral("BALCO")).asString() + u'\x1f'
            + relacao.fieldByName(QStringLiteral("FONCODIGO")).asString();
        const QString codigo = relacao.fieldByName(QStringLiteral("CODIGO_KAVO")).asString();
        if (!m_cacheBalcoFonte.contains(chave))
            m_cacheBalcoFonte.insert(chave, codigo);
    }
}

// Runs one month: sets its dates and folder, resets the state kept per month and then calls the
// writers. The order matters, because the writers read m_inicio, m_fim, PathTXT and the account
// filter. DMExercicio must already hold the year.
void TdmGeral_2019::GeraMes(int mes, bool todosOsMeses)
{
    const int ano = core::parseInteger(DMExercicio);
    m_inicio = QDate(ano, mes, 1);
    m_fim = m_inicio.addMonths(1).addDays(-1);
    // In a Qt date format two single quotes stand for one literal quote, so 1 March 2019 becomes
    // '01.03.2019' with its quotes, ready to stand as a literal in a statement.
    SDtIni = m_inicio.toString(QStringLiteral("''dd.MM.yyyy''"));
    SDtFim = m_fim.toString(QStringLiteral("''dd.MM.yyyy''"));
    const QString nomeMes = core::RetornaNomeMes(QString::number(mes));
    // Number and name, as in "03 - " followed by the month's name; it names the folder and marks
    // the errors of a run over all months.
    m_mesItem = QStringLiteral("%1 - %2").arg(mes, 2, 10, QLatin1Char('0')).arg(nomeMes);

    if (m_view) {
        m_view->limpaSql();
        m_view->legendaParar(QStringLiteral("Cancelar"));
    }
    // AtualizaStatus moves the position by 2 for each file it skips or finishes. The sum need not
    // reach this maximum, because GERAR_ARQUIVOS fills the bar at the end.
    _GTodosMaximum = 130;
    _GtodosPosition = 0;
    _GPartesPosition = 0;
    _GPartesMaximum = 0;
    QtdErros = 0;
    VarUNIDADE = _FiltrosTela._EdUnidade;
    // Must come before the writers, whose statements may embed the filter built here.
    MontaFiltroBalcoDesconDetalhe(_FiltrosTela._Empresa);
    if (m_view)
        m_view->GravaINI();

    // The parts are simply joined, so the chosen path must already end with its separator. mkdir
    // creates only this last level, which means the chosen folder itself has to exist.
    PathTXT = _FiltrosTela._EdCaminho + QStringLiteral("MENSAL (") + m_mesItem + QStringLiteral(")/");
    if (!QDir(PathTXT).exists())
        QDir().mkdir(PathTXT);
    if (m_view) {
        m_view->mostraAguarde(
            todosOsMeses ? QStringLiteral("Gerando o mês de ") + nomeMes : QStringLiteral("Gerando..."));
    }
    // The list holds one month at a time. AtualizaStatus finds its row by file name alone, so rows
    // of two months together could not be told apart.
    m_arquivos->emptyDataset();
    if (m_view)
        m_view->desabilitaBotoes();

    ExecutaEscritores();
    // Reached only when no writer threw, so a month that ended in an error is not listed as
    // generated.
    MesesGerados << m_mesItem;
    if (m_view)
        m_view->fechaAguarde();
}

// Keep this order equal to that of ArquivosNaOrdem, which lists the file names separately. There
// is no stop test between the calls: once _Parar is set, a writer built on EscreveArquivo returns
// at its first status call.
void TdmGeral_2019::ExecutaEscritores()
{
    GeraCargo();
    GeraContaCont();
    GeraProgramappa();
    GeraIndProg();
    GeraOrgao();
    GeraUnidOrca();
    GeraPrograma();
    GeraProjAtv();
    GeraEspRec();
    GeraEspDesp();
    GeraFonte();
    GeraPrevRec();
    GeraDotacao();
    GeraLicitaca();
    GeraConvLict();
    GeraPubLic();
    GeraItemLic();
    GeraPartLic();
    GeraCotacao();
    GeraDispensa();
    GeraAltOrc();
    GeraRecLanc();
    GeraAPrevRec();
    GeraMovConta();
    GeraConcilia();
    GeraEmpenho();
    GeraEstorEmp();
    GeraLiqEmp();
    GeraPagEmp();
    GeraRetencao();
    GeraNotaFiscal();
    GeraFolhaPgt();
    GeraDiaria();
    GeraDocDiver();
    GeraProcesso();
    GeraContrato();
    GeraResCont();
    GeraMaoObra();
    GeraAdCont();
    GeraDivFunda();
    GeraMovDivid();
    GeraConvenio();
    GeraPartConv();
    GeraAdConv();
    GeraFiscal();
    GeraObra();
    GeraObraFis();
    GeraObraMed();
    GeraObraContrato();
    GeraContratamdo();
    GeraRegulariza();
    GeraTermoparc();
    GeraTermoCont();
    GeraProrrogparc();
    GeraRestosap();
}

QStringList TdmGeral_2019::ArquivosNaOrdem()
{
    // A file added here also needs its call in ExecutaEscritores and its title in PegaTituloARQ.
    // The mixed case, as in "Dispensa.TXT", does no harm to the title lookup, which converts the
    // name to upper case.
    return { QStringLiteral("Cargo.txt"), QStringLiteral("ContaCont.txt"), QStringLiteral("Programappa.txt"),
        QStringLiteral("IndProg.txt"), QStringLiteral("Orgao.txt"), QStringLiteral("UnidOrca.txt"),
        QStringLiteral("Programa.txt"), QStringLiteral("ProjAtv.txt"), QStringLiteral("EspRec.txt"),
        QStringLiteral("EspDesp.txt"), QStringLiteral("Fonte.txt"), QStringLiteral("PrevRec.txt"),
        QStringLiteral("Dotacao.txt"), QStringLiteral("Licitaca.txt"), QStringLiteral("ConvLict.txt"),
        QStringLiteral("PubLic.txt"), QStringLiteral("ItemLic.txt"), QStringLiteral("PartLic.txt"),
        QStringLiteral("Cotacao.txt"), QStringLiteral("Dispensa.TXT"), QStringLiteral("AltOrc.txt"),
        QStringLiteral("RecLanc.txt"), QStringLiteral("APrevRec.txt"), QStringLiteral("MovConta.txt"),
        QStringLiteral("Concilia.txt"), QStringLiteral("Empenho.txt"), QStringLiteral("EstorEmp.txt"),
        QStringLiteral("LiqEmp.txt"), QStringLiteral("PagEmp.txt"), QStringLiteral("Retencao.txt"),
        QStringLiteral("NotaFiscal.txt"), QStringLiteral("FolhaPgt.txt"), QStringLiteral("Diaria.txt"),
        QStringLiteral("DocDiver.txt"), QStringLiteral("Processo.txt"), QStringLiteral("Contrato.txt"),
        QStringLiteral("ResCont.txt"), QStringLiteral("MaoObra.txt"), QStringLiteral("AdCont.txt"),
        QStringLiteral("DivFunda.txt"), QStringLiteral("MovDivid.txt"), QStringLiteral("Convenio.txt"),
        QStringLiteral("PartConv.txt"), QStringLiteral("AdConv.txt"), QStringLiteral("Fiscal.txt"),
        QStringLiteral("Obra.txt"), QStringLiteral("ObraFis.txt"), QStringLiteral("ObraMed.txt"),
        QStringLiteral("ObraContrato.txt"), QStringLiteral("Contratamdo.txt"), QStringLiteral("Regulariza.txt"),
        QStringLiteral("Termoparc.txt"), QStringLiteral("TermoCont.txt"), QStringLiteral("Prorrogparc.txt"),
        QStringLiteral("Restosap.txt") };
}

// --- Status of the files ---

void TdmGeral_2019::CriaListaArquivos()
{
    platform::data::Dataset &lista = *m_arquivos;
    // The dataset is closed before its fields are replaced, and only createDataset below makes it
    // usable again. Registros, Data and Tamanho are text because they are stored already formatted
    // for display.
    lista.close();
    lista.fieldDefs() = {
        FieldDef { QStringLiteral("Icone"), FieldType::Integer },
        FieldDef { QStringLiteral("Arquivo"), FieldType::String, 60 },
        FieldDef { QStringLiteral("Titulo"), FieldType::String, 100 },
        FieldDef { QStringLiteral("Registros"), FieldType::String, 20 },
        FieldDef { QStringLiteral("Data"), FieldType::String, 10 },
        FieldDef { QStringLiteral("Tamanho"), FieldType::String, 30 },
        FieldDef { QStringLiteral("Status"), FieldType::String, 60 },
        FieldDef { QStringLiteral("Pasta"), FieldType::String, 1000 },
    };
    lista.createDataset();
}

// Without a screen there is no check list, so nothing counts as selected and the text files are
// skipped.
bool TdmGeral_2019::ArquivoSelecionado() const
{
    return m_view && m_view->arquivoMarcado(NomeARQ.toUpper());
}

bool TdmGeral_2019::AtualizaStatusArquivo(const QString &Status)
{
    return AtualizaStatus(Status, false);
}

// The spreadsheets are not on the check list; their begin only marks the spreadsheet written.
bool TdmGeral_2019::AtualizaStatusXLS(const QString &Status)
{
    return AtualizaStatus(Status, true);
}

// Serves both ends of a file's life. Status "0" begins it and adds a row; any other value finishes
// that row. False means the user stopped the run or did not tick the file, and a writer receiving
// false at the start must do nothing more.
bool TdmGeral_2019::AtualizaStatus(const QString &Status, bool planilha)
{
    if (m_view)
        m_view->tituloArquivo(PegaTituloARQ(NomeARQ));
    if (_Parar)
        return false;
    if (!planilha && !ArquivoSelecionado()) {
        // A skipped file advances the bar as much as a finished one, so the progress does not
        // depend on how many files are ticked.
        _GtodosPosition += 2;
        return false;
    }
    platform::data::Dataset &lista = *m_arquivos;
    if (Status == u"0") {
        // Counts the errors of this file only; ErrosGeral goes on across the whole run.
        QtdErros = 0;
        lista.append();
        lista.fieldByName(QStringLiteral("Icone")).setValue(EstadoPreenchendo);
        lista.fieldByName(QStringLiteral("Arquivo")).setValue(NomeARQ);
        lista.fieldByName(QStringLiteral("Titulo")).setValue(PegaTituloARQ(NomeARQ));
        lista.fieldByName(QStringLiteral("Pasta")).setValue(PathTXT);
        lista.post();
        // Both branches set the record count back to zero. A spreadsheet gets only its status
        // flag, while a text file also gets an empty buffer.
        if (planilha) {
            StatusXLS = QStringLiteral("1");
            m_registros = 0;
        } else {
            AbreArquivoTXT();
        }
        return true;
    }
    // The row is found by NomeARQ, so a writer must not change that name between its start and its
    // finish.
    lista.locate(QStringLiteral("Arquivo"), { NomeARQ });
    lista.edit();
    if (Status == u"1" || Status == u"2") {
        lista.fieldByName(QStringLiteral("Registros")).setValue(QString::number(m_registros));
        lista.fieldByName(QStringLiteral("Data")).setValue(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        // Measured from the file under its delivery name, which is why the text has to be written
        // before this call.
        lista.fieldByName(QStringLiteral("Tamanho")).setValue(TamanhoArquivoKb(PathTXT + NomeARQ, kilobytes));
        // The status number doubles as the icon code of the row.
        lista.fieldByName(QStringLiteral("Icone")).setValue(core::parseInteger(Status));
        // With status "2" and three recorded errors the text is "3 REGISTROS COM ERROS!"; status
        // "1" clears it.
        lista.fieldByName(QStringLiteral("Status"))
            .setValue(Status == u"2" ? QString::number(QtdErros) + QStringLiteral(" REGISTROS COM ERROS!") : QString());
        lista.post();
    } else {
        lista.fieldByName(QStringLiteral("Icone")).setValue(core::parseInteger(Status));
        lista.post();
        // Files that ended without content are dropped from the list when this option is on;
        // otherwise they remain with their own icon.
        if (_FiltrosTela._ChCheio)
            lista.remove();
    }
    _GtodosPosition += 2;
    return true;
}

// --- Files ---

void TdmGeral_2019::AbreArquivoTXT()
{
    // The file of an earlier run stays under its name until this run's complete text replaces it.
    STATUS_TXT = QStringLiteral("1");
    // The records are collected in memory, so nothing reaches the disk before the writer finishes
    // or fails.
    m_conteudo.clear();
    m_registros = 0;
    m_arquivoAberto = true;
}

// Also deletes the file left by an earlier run, since a month without rows must not keep
// delivering old data. The "3" it leaves in STATUS_TXT leads the closing status call into the
// branch for files without content.
void TdmGeral_2019::ApagaArquivoTXT()
{
    m_conteudo.clear();
    m_arquivoAberto = false;
    QFile::remove(PathTXT + NomeARQ);
    STATUS_TXT = QStringLiteral("3");
}

void TdmGeral_2019::Registro(int tamanho, std::initializer_list<CampoTxt> campos)
{
    const RegistroTxt registro = montaRegistro(tamanho, campos);
    // Windows-1252 uses one byte per character, so an accented letter such as "ç" takes one
    // position where UTF-8 would take two and shift the fields after it.
    m_conteudo += platform::os::win1252::encode(registro.texto);
    m_conteudo += "\r\n";
    // Counted before the errors are reported, so the first record is "REGISTRO 1" and the number
    // matches its line in the file.
    ++m_registros;
    // The record is kept even with invalid values; each one adds an error entry, and the file ends
    // with status "2". A later good record does not bring the status back to "1", which only
    // AbreArquivoTXT sets.
    for (const QString &invalido : registro.valoresInvalidos) {
        AdicionaErro(0, QStringLiteral("REGISTRO %1").arg(m_registros),
            QStringLiteral("Valor não numérico na posição ") + invalido + QStringLiteral(", gravado como zero."),
            QStringLiteral("Corrija o valor no cadastro de origem e gere o arquivo novamente."));
        STATUS_TXT = QStringLiteral("2");
    }
}

// The common course of a text file; a writer supplies the statement, the work for a row and
// optional hooks. Any standard exception, from the query to the last hook, is recorded in the
// lists and then thrown on, which ends the run.
void TdmGeral_2019::EscreveArquivo(const Escritor &escritor)
{
    // Set first, because the status calls, the error entries, the SQL echo and the output path all
    // read it.
    NomeARQ = escritor.arquivo;
    if (!AtualizaStatusArquivo(QStringLiteral("0")))
        return;
    try {
        AbreConsulta(escritor.sql());
        if (m_CdsAux->isEmpty()) {
            // Runs before ApagaArquivoTXT, which clears the buffer, so this hook can report
            // something but cannot add records to the file.
            if (escritor.semLinhas)
                escritor.semLinhas();
            ApagaArquivoTXT();
        } else {
            IniciaContagem();
            if (escritor.antesDasLinhas)
                escritor.antesDasLinhas();
            while (!m_CdsAux->eof()) {
                // The hook handles the current row and must leave the cursor there;
                // ProximoRegistro advances it, and a second advance would lose a row.
                escritor.porLinha();
                ProximoRegistro();
            }
            // The delivery name receives the whole text in one replacement, so a failed write
            // leaves the earlier file in place.
            platform::os::writeAtomically(
                PathTXT + NomeARQ, m_conteudo, QStringLiteral("Não foi possível gravar o arquivo %1: %2"));
            m_arquivoAberto = false;
            // Called only after the file is on disk, so work that depends on a delivered file
            // belongs in this hook and not in the row hook.
            if (escritor.aposGravar)
                escritor.aposGravar();
        }
    } catch (const std::exception &erro) {
        // Must run before the rethrow, while NomeARQ and m_conteudo still belong to the failed
        // file.
        GuardaArquivoIncompleto(platform::os::errorMessage(erro));
        throw;
    }
    AtualizaStatusArquivo(STATUS_TXT);
}

// For a file that has no data to offer: it goes through the same start and finish as the others,
// without a query, and removes an earlier file of that name.
void TdmGeral_2019::ArquivoNaoGerado(const QString &arquivo)
{
    NomeARQ = arquivo;
    if (!AtualizaStatusArquivo(QStringLiteral("0")))
        return;
    ApagaArquivoTXT();
    AtualizaStatusArquivo(STATUS_TXT);
}

// A file that failed half-way never takes its delivery name, which keeps an earlier run's complete file: what was
// written goes beside it as "<file>.incompleto", and the status list and the error list say what happened.
void TdmGeral_2019::GuardaArquivoIncompleto(const QString &erro)
{
    const QString arquivo = PathTXT + NomeARQ;
    const QString incompleto = arquivo + QStringLiteral(".incompleto");
    // A partial text from an earlier failure is removed first; otherwise it could pass for the
    // result of this one when nothing new can be saved.
    QFile::remove(incompleto);
    bool guardado = false;
    // When the query itself failed there are no records yet, so no partial file is created and the
    // message below does not mention one.
    if (!m_conteudo.isEmpty()) {
        try {
            platform::os::writeAtomically(incompleto, m_conteudo);
            guardado = true;
        } catch (const std::exception &) {
            // The folder cannot take the partial text either; the error that ended the writer is what counts.
        }
    }
    m_conteudo.clear();
    m_arquivoAberto = false;
    // The row exists only if the start of the file was registered, hence the test before editing
    // it.
    if (m_arquivos->locate(QStringLiteral("Arquivo"), { NomeARQ })) {
        m_arquivos->edit();
        m_arquivos->fieldByName(QStringLiteral("Icone")).setValue(EstadoFalhou);
        m_arquivos->fieldByName(QStringLiteral("Status")).setValue(QStringLiteral("NÃO GERADO: ERRO!"));
        m_arquivos->post();
    }
    AdicionaErro(0, QStringLiteral("VAZIO"), QStringLiteral("Arquivo não gerado: ") + erro,
        guardado ? QStringLiteral("O conteúdo gravado até o erro foi guardado em ") + incompleto
                + QStringLiteral(". Corrija a causa do erro e gere o arquivo novamente.")
                 : QStringLiteral("Corrija a causa do erro e gere o arquivo novamente."));
}

// The flag separates two outcomes of a lost connection. True means the marks are known not to be
// stored, so the records will come again; false means the result is unknown and the user has to
// look before generating again. The file itself is complete in both cases.
void TdmGeral_2019::AvisaMarcasNaoConfirmadas(bool naoGravadas)
{
    if (naoGravadas) {
        AdicionaErro(0, QStringLiteral("VAZIO"),
            QStringLiteral("As marcas de envio dos registros de %1 não foram gravadas: o servidor deixou de "
                           "responder antes de confirmá-las.")
                .arg(NomeARQ),
            QStringLiteral("O arquivo foi gerado por inteiro; os registros dele serão gerados de novo na próxima "
                           "geração."));
        return;
    }
    AdicionaErro(0, QStringLiteral("VAZIO"),
        QStringLiteral("As marcas de envio dos registros de %1 podem ter sido gravadas: o servidor deixou de "
                       "responder antes de confirmá-las.")
            .arg(NomeARQ),
        QStringLiteral("O arquivo foi gerado por inteiro. Quando o servidor voltar a responder, confira as marcas "
                       "de envio em Utilitários > Contratos antes de gerar o arquivo novamente."));
}

// Here the outcome is certain, because the database answered with a refusal; its text is added to
// the advice so that the cause can be found.
void TdmGeral_2019::AvisaMarcasRecusadas(const QString &recusa)
{
    AdicionaErro(0, QStringLiteral("VAZIO"),
        QStringLiteral("As marcas de envio dos registros de %1 não foram gravadas: o banco de dados recusou a "
                       "gravação.")
            .arg(NomeARQ),
        QStringLiteral("O arquivo foi gerado por inteiro; os registros dele serão gerados de novo na próxima "
                       "geração. Detalhes: ")
            + recusa);
}

// --- Queries ---

core::PeriodFilter TdmGeral_2019::periodo() const
{
    // Built from the dates GeraMes sets, so it is meaningful only once a month has been started.
    return core::PeriodFilter(m_inicio, m_fim);
}

// Binds parameters by name in a fixed precedence: the caller's values, the entity, the period, the
// destination and the exercise. The names are converted to upper case first, so the keys in
// valores must be upper case to match. A name that fits none of these is left as it was.
void TdmGeral_2019::VinculaParametros(
    platform::db::Query &query, const QHash<QString, platform::data::Value> &valores) const
{
    // Taken by reference, because the values must land in the query's own parameters.
    for (platform::data::Param &parametro : query.params().items()) {
        const QString nome = parametro.name.toUpper();
        if (const auto valor = valores.constFind(nome); valor != valores.constEnd())
            parametro.value = *valor;
        else if (nome == u"EMPRESA")
            parametro.value = platform::data::Value(_FiltrosTela._Empresa.trimmed());
        else if (periodo().set(parametro))
            continue;
        else if (nome == u"DESTINO")
            parametro.value = platform::data::Value(_FiltrosTela._EdDestino.trimmed());
        else if (nome == u"EXERCICIO")
            parametro.value = platform::data::Value(QDate(core::parseInteger(DMExercicio), 1, 1));
    }
}

void TdmGeral_2019::AbreConsulta(const QString &Sql)
{
    // The main query of a file: Campo, IniciaContagem and ProximoRegistro all work on m_CdsAux, so
    // secondary reads made while its rows are being visited need another query.
    AbreConsultaDataSet(Sql, *m_CdsAux);
}

void TdmGeral_2019::AbreConsultaDataSet(
    const QString &Sql, platform::db::Query &Query, const QHash<QString, platform::data::Value> &Valores)
{
    // The echo comes before the parameters are bound, so the statement shows their names and not
    // their values. The heading starts with "--", which keeps the shown text valid as SQL.
    if (m_view && m_view->mostraSql()) {
        m_view->adicionaLinhaSql(QStringLiteral(" "));
        m_view->adicionaLinhaSql(QStringLiteral("--############ ") + NomeARQ.toUpper() + QStringLiteral(" (")
            + PegaTituloARQ(NomeARQ) + QStringLiteral(") ############"));
        m_view->adicionaLinhaSql(QStringLiteral(" "));
        m_view->adicionaLinhaSql(Sql);
    }
    AbreSemEco(Sql, Query, Valores);
}

// The order is fixed: the old result is closed, the new statement brings its own parameters, and
// only then can they be bound and the query opened. The cursor is left on the first row.
void TdmGeral_2019::AbreSemEco(const QString &Sql, platform::db::Query &Query, const ParametrosSql &Valores)
{
    Query.close();
    Query.setSql(Sql);
    VinculaParametros(Query, Valores);
    Query.open();
    Query.first();
}

// Needs the query already open, since the record count becomes the maximum of the partial progress
// bar.
void TdmGeral_2019::IniciaContagem()
{
    _GPartesMaximum = m_CdsAux->recordCount();
    _GPartesPosition = 0;
    m_CdsAux->first();
    if (m_view)
        m_view->progresso();
}

void TdmGeral_2019::ProximoRegistro()
{
    ++_GPartesPosition;
    m_CdsAux->next();
    if (m_view)
        m_view->progresso();
}

// Reads the current row of m_CdsAux, so it is valid only while that query stands on a row.
QString TdmGeral_2019::Campo(const QString &coluna) const
{
    return platform::data::columnText(m_CdsAux->fieldByName(coluna));
}

// The month is padded because AnoMesDe casts it to an integer: "2019" and "3" give "201903".
QString TdmGeral_2019::AnoMes(const QString &ano, const QString &mes)
{
    return ano + core::CompletaZeros(mes, 2);
}

// The argument is an SQL expression, usually a date column, and a single arg call replaces both
// occurrences of %1. The ANO and MES columns it yields are the two parts AnoMes joins.
QString TdmGeral_2019::AnoMesDe(const QString &data)
{
    return QStringLiteral(
        "CAST(EXTRACT(YEAR FROM %1) AS VARCHAR(4)) AS ANO, CAST(EXTRACT(MONTH FROM %1) AS INTEGER) AS MES")
        .arg(data);
}

// Both arguments go in one arg call, so a percent marker inside the first cannot be taken for the
// place of the second.
QString TdmGeral_2019::AnoDe(const QString &data, const QString &coluna)
{
    return QStringLiteral("CAST(EXTRACT(YEAR FROM %1) AS VARCHAR(4)) AS %2").arg(data, coluna);
}

// The statement using this must have the alias U. The first four characters of CODLO are used only
// when CODAUDESP is null; an empty text counts as a value.
QString TdmGeral_2019::UnidadeOrcamentaria()
{
    return QStringLiteral("COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)) AS CD_UNIDADEORCAMENTARIA");
}

// Builds an SQL expression from column expressions, not from values. With bank 001, agency 1234-5,
// account 10.200-3, contad 7, source 100 and db 1 the key is 001_12345_102003_7_100_1. In standard
// SQL a null makes a whole concatenation null, hence the COALESCE calls; fonte has none, so the
// caller must pass an expression that is not null.
QString TdmGeral_2019::ChaveContaCorrente(const QString &banco, const QString &agencia, const QString &conta,
    const QString &contad, const QString &fonte, const QString &db)
{
    // Removes dashes and dots, so that the same account written with and without punctuation gives
    // the same key.
    const auto semPontuacao = [](const QString &coluna) {
        return QStringLiteral("REPLACE(REPLACE(COALESCE(%1, ''), '-', ''), '.', '')").arg(coluna);
    };
    return core::fillSlots(
        u"(COALESCE({banco}, '') || '_' || {agencia} || '_' || {conta} || '_' || "
        "COALESCE({contad}, '') || '_' || {fonte} || '_' || COALESCE(CAST({db} AS VARCHAR(10)), ''))",
        { { u"banco", banco }, { u"agencia", semPontuacao(agencia) }, { u"conta", semPontuacao(conta) },
            { u"contad", contad }, { u"fonte", fonte }, { u"db", db } });
}

// Works on the current row of m_CdsAux, so the file's statement must return ORGAO2, UNIDADE and
// NEMPG under these names.
QString TdmGeral_2019::NumeroEmpenhoLinha() const
{
    return MontaNumeroEmpenho(
        Campo(QStringLiteral("ORGAO2")), Campo(QStringLiteral("UNIDADE")), Campo(QStringLiteral("NEMPG")));
}

// --- Error list ---

QString TdmGeral_2019::TipoErro() const
{
    // In a run over all months the month is added, so that the same file failing in two months
    // counts as two entries in ErrosTabelas.
    return m_todosOsMeses ? NomeARQ + QStringLiteral(" (") + m_mesItem + u')' : NomeARQ;
}

// The single entrance for errors found by the writers. It does not touch STATUS_TXT, so a caller
// that wants the file marked with errors must set "2" itself, as Registro does.
void TdmGeral_2019::AdicionaErro(int Seq, const QString &Id, const QString &Erro, const QString &Solucao)
{
    const QString tipo = TipoErro();
    // The counters move only when registraErro returns true, which keeps the totals on the screen
    // in step with the entries it accepted.
    if (registraErro(*m_erros, 256, Seq, Advertencia, tipo, Id, Erro, Solucao, &m_chavesErros)) {
        ++ErrosGeral;
        ++QtdErros;
        if (m_view) {
            m_view->contadorErros(QString::number(ErrosGeral)
                + (ErrosGeral == 1 ? QStringLiteral(" Erro Encontrado.") : QStringLiteral(" Erros Encontrados.")));
        }
        // Each file is named once, however many errors it has, and the list stops growing at its
        // limit; the errors themselves are still counted.
        if (!ErrosTabelas.contains(tipo) && ErrosTabelas.size() < maximoArquivosComErro) {
            ErrosTabelas << tipo;
            if (m_view)
                m_view->adicionaArquivoComErro(tipo);
        }
    }
    // The warning flag applies to one entry: a caller sets it just before the call, and it is
    // cleared here so that the next error is not recorded as a warning.
    Advertencia = false;
    ComErro = true;
}

// Copies the client's data into the labels of the layout, so it has to run before the report is
// produced.
void TdmGeral_2019::PreencheCabecalhoRelatorio()
{
    Intercept::FireDAC::TFDQuery &cliente = m_dm.QrCliente;
    cliente.open();
    Relatorio.layout().setText(QStringLiteral("ppTitulo"), cliente.fieldByName(QStringLiteral("CLNT1")).asString());
    Relatorio.layout().setText(QStringLiteral("ppEndereco"), cliente.fieldByName(QStringLiteral("ENDERE")).asString());
    Relatorio.layout().setText(QStringLiteral("ppCGC"), cliente.fieldByName(QStringLiteral("CGC")).asString());
    Relatorio.layout().setText(QStringLiteral("ppExercicio"),
        QStringLiteral("Exercício: ") + cliente.fieldByName(QStringLiteral("MEXER")).asString());
}

// --- Numbers and filters ---

QString TdmGeral_2019::MontaNumeroEmpenho(const QString &Orgao, const QString &Unidade, const QString &Numero) const
{
    // Only the configured client gets the composed number. The empty setting is tested on its own
    // because it would otherwise equal the number of a client whose CGC has no digits.
    if (m_clienteConfigurado.isEmpty() || MEU_CLIENTE != m_clienteConfigurado)
        return Numero;
    // A body code that is no number (a previous location left empty or odd) is kept as it is: one bad value
    // does not end the run.
    bool numero = false;
    // Converting to a number drops leading zeros: body "02", unit "01" and number "123" give
    // "201123".
    const int orgao = Orgao.trimmed().toInt(&numero);
    return (numero ? QString::number(orgao) : Orgao.trimmed()) + Unidade + Numero;
}

QString TdmGeral_2019::FormataNumeroProcesso(const QString &Numero) const
{
    // Three conditions must hold together: a configured client, this client being that one, and
    // PROCESSO as the chosen bidding field. In any other case the number goes out unchanged.
    if (m_clienteConfigurado.isEmpty() || MEU_CLIENTE != m_clienteConfigurado
        || _FiltrosTela._CampoLicit != u"PROCESSO")
        return Numero;
    // Works on a copy, since the parameter is constant; "1.234/2019-5" becomes "123420195".
    return QString(Numero).remove(u'.').remove(u'-').remove(u'/');
}

// The accounts enter the writers' statements as a sub-select over the bound entity (an IN list or a joined table),
// never as pasted values; null accounts are left out, so that NOT IN keeps its meaning.
void TdmGeral_2019::MontaFiltroBalcoDesconDetalhe(const QString &Empresa)
{
    // The entity is not written into the text: the sub-select carries :EMPRESA, and
    // VinculaParametros binds it in whichever statement embeds the filter.
    Q_UNUSED(Empresa)
    FiltroBalcoDesconDetalhe
        = QStringLiteral("SELECT DISTINCT FDD.BALCO_KAVO FROM DESCON_DETALHE FDD"
                         " INNER JOIN DESCON FA ON (FA.CONTA = FDD.CONTA AND FA.DB = FDD.DB)"
                         " INNER JOIN TABEMPRESA FB ON (FB.EMPRESA = FA.EMPRESA AND FB.DB = FA.DB)"
                         " WHERE FDD.DATA_ENCERRA IS NULL AND FA.DATA_ENCERRA IS NULL AND FDD.BALCO_KAVO IS NOT NULL"
                         " AND FB.EMPRESA = :EMPRESA")
        + core::databaseFilter(m_dm, QStringLiteral("FDD"), QStringLiteral("AND"));
}

// The condition expects the alias C in the statement. Its :DESTINO parameter is bound by
// VinculaParametros from the value on the screen, trimmed.
QString TdmGeral_2019::FiltroDestino() const
{
    return EntidadeUm() ? QString() : QStringLiteral(" AND C.DESTINO = :DESTINO ");
}

// Makes the same choice as FormataNumeroProcesso, so punctuation is removed only where the
// PROCESSO column is read. With alias "L" the result is "L.PROCESSO" or "L.PROCLIC".
QString TdmGeral_2019::NumeroLicitacao(const QString &alias) const
{
    const QString coluna
        = _FiltrosTela._CampoLicit == u"PROCESSO" ? QStringLiteral("PROCESSO") : QStringLiteral("PROCLIC");
    return alias + u'.' + coluna;
}

// --- Titles and codes ---

QString TdmGeral_2019::PegaTituloARQ(const QString &Arquivo)
{
    // Built on the first call and kept afterwards. The keys are upper case because the lookup
    // converts the name; an unknown name gives an empty title. The numbers inside the titles
    // repeat, and CONTRATO.TXT and RESCONT.TXT share a title, so a title cannot serve as a key.
    // Some entries belong to files that ArquivosNaOrdem does not list.
    static const QHash<QString, QString> titulos = {
        { QStringLiteral("CARGO.TXT"), QStringLiteral("01. Cadastro/Cargos  (Folha Pagto)") },
        { QStringLiteral("CONTACONT.TXT"), QStringLiteral("02. Cadastro/Plano de Contas") },
        { QStringLiteral("PROGRAMAPPA.TXT"), QStringLiteral("01. PPA/Programa") },
        { QStringLiteral("INDPROG.TXT"), QStringLiteral("02. PPA/Programa/Indicadores") },
        { QStringLiteral("ORGAO.TXT"), QStringLiteral("01. Orçamento/Órgão") },
        { QStringLiteral("UNIDORCA.TXT"), QStringLiteral("02. Orçamento/Unidade Orçamentária") },
        { QStringLiteral("PROGRAMA.TXT"), QStringLiteral("03. Orçamento/Programa") },
        { QStringLiteral("PROJATV.TXT"), QStringLiteral("04. Orçamento/Projeto-Atividade") },
        { QStringLiteral("ESPREC.TXT"), QStringLiteral("05. Orçamento/Itens de Receita") },
        { QStringLiteral("ESPDESP.TXT"), QStringLiteral("06. Orçamento/Itens de Despesa") },
        { QStringLiteral("FONTE.TXT"), QStringLiteral("07. Orçamento/Fonte Recurso") },
        { QStringLiteral("PREVREC.TXT"), QStringLiteral("08. Orçamento/Previsão Receita") },
        { QStringLiteral("DOTACAO.TXT"), QStringLiteral("09. Orçamento/Dotação Orçamentária") },
        { QStringLiteral("LICITACA.TXT"), QStringLiteral("01. Informes/Licitações") },
        { QStringLiteral("CONVLICT.TXT"), QStringLiteral("02. Informes/Licitações/Convidados") },
        { QStringLiteral("PUBLIC.TXT"), QStringLiteral("03. Informes/Licitações/Publicações") },
        { QStringLiteral("ITEMLIC.TXT"), QStringLiteral("04. Informes/Licitações/Itens") },
        { QStringLiteral("PARTLIC.TXT"), QStringLiteral("05. Informes/Licitações/Participantes") },
        { QStringLiteral("COTACAO.TXT"), QStringLiteral("07. Informes/Licitações/Cotações") },
        { QStringLiteral("DISPENSA.TXT"), QStringLiteral("08. Informes/Dispensas-Inexigibilidades") },
        { QStringLiteral("ALTORC.TXT"), QStringLiteral("09. Informes/exec. orçamentária/Alteração Orçamentária") },
        { QStringLiteral("RECLANC.TXT"), QStringLiteral("10. Informes/exec. orçamentária/Receita Arrecadada") },
        { QStringLiteral("APREVREC.TXT"), QStringLiteral("11. Informes/exec. orçamentária/Atualizar Prev. Receita") },
        { QStringLiteral("MOVCONTA.TXT"), QStringLiteral("12. Informes/Movimento Contábil") },
        { QStringLiteral("CONCILIA.TXT"), QStringLiteral("13. Informes/Conciliação Bancária") },
        { QStringLiteral("EMPENHO.TXT"), QStringLiteral("14. Informes/exec. orçamentária/Empenhos") },
        { QStringLiteral("ESTOREMP.TXT"), QStringLiteral("15. Informes/exec. orçamentária/Empenhos/Estornos") },
        { QStringLiteral("LIQEMP.TXT"), QStringLiteral("16. Informes/exec. orçamentária/Empenhos/Liquidações") },
        { QStringLiteral("PAGEMP.TXT"), QStringLiteral("17. Informes/exec. orçamentária/Empenhos/Pagamentos") },
        { QStringLiteral("RETENCAO.TXT"),
            QStringLiteral("18. Informes/exec. orçamentária/Empenhos/Pagamentos/Retenções") },
        { QStringLiteral("NOTAFISCAL.TXT"),
            QStringLiteral("19. Informes/exec. orçamentária/Empenhos/Pagamentos/Notas Fiscais") },
        { QStringLiteral("FOLHAPGT.TXT"),
            QStringLiteral("20. Informes/exec. orçamentária/Empenhos/Pagamentos/Folhas Pagamento") },
        { QStringLiteral("DIARIA.TXT"), QStringLiteral("21. Informes/exec. orçamentária/Empenhos/Pagamentos/Diárias") },
        { QStringLiteral("DOCDIVER.TXT"),
            QStringLiteral("22. Informes/exec. orçamentária/Empenhos/Pagamentos/Diversos") },
        { QStringLiteral("PROCESSO.TXT"), QStringLiteral("48. Informes Mensais/Empenho/Pagamento/Processo Pagamento") },
        { QStringLiteral("CONTRATO.TXT"), QStringLiteral("23. Informes/Contratos") },
        { QStringLiteral("RESCONT.TXT"), QStringLiteral("23. Informes/Contratos") },
        { QStringLiteral("MAOOBRA.TXT"), QStringLiteral("24. Informes/Mão de Obra") },
        { QStringLiteral("ADCONT.TXT"), QStringLiteral("25. Informes/Contratos/Aditivos") },
        { QStringLiteral("DIVFUNDA.TXT"), QStringLiteral("26. Informes/Inscrição Dívida Fundada") },
        { QStringLiteral("MOVDIVID.TXT"), QStringLiteral("27. Informes/Movimentação Dívida Fundada") },
        { QStringLiteral("CONVENIO.TXT"), QStringLiteral("28. Informes/Convênios") },
        { QStringLiteral("PARTCONV.TXT"), QStringLiteral("29. Informes/Convênios/Participantes") },
        { QStringLiteral("ADCONV.TXT"), QStringLiteral("30. Informes/Convênios/Aditivos") },
        { QStringLiteral("FISCAL.TXT"), QStringLiteral("38. Informes/Fiscais de Obra") },
        { QStringLiteral("OBRA.TXT"), QStringLiteral("39. Informes/Obras") },
        { QStringLiteral("OBRAFIS.TXT"), QStringLiteral("40. Informes/Obras/Fiscais") },
        { QStringLiteral("OBRAMED.TXT"), QStringLiteral("41. Informes/medição de obras") },
        { QStringLiteral("OBRACONTRATO.TXT"), QStringLiteral("49. Informes/Mensais/Obra Contrato") },
        { QStringLiteral("CONTRATAMDO.TXT"), QStringLiteral("42. Informes/contratação de mão de obra") },
        { QStringLiteral("REGULARIZA.TXT"), QStringLiteral("43. Informes/regularização de conciliação bancária") },
        { QStringLiteral("TERMOPARC.TXT"), QStringLiteral("44. Informes/Termo de Parceria") },
        { QStringLiteral("TERMOCONT.TXT"),
            QStringLiteral("99. Informes Mensais/Contratos/Termo de Cessão de Direito") },
        { QStringLiteral("PRORROGPARC.TXT"), QStringLiteral("45. Informes/Prorrogação de Termo de Parceria") },
        { QStringLiteral("RESTOSAP.TXT"), QStringLiteral("46. Informes/Restos a Pagar/Pagamentos/Cancelamentos") },
        { QStringLiteral("CPARTLIC.TXT"), QStringLiteral("06. Informes/Licitações/Participantes/Certidões") },
        { QStringLiteral("BILHETE.TXT"), QStringLiteral("47. Informes Mensais/Empenho/Pagamento") },
        { QStringLiteral("BOLSA.TXT"), QStringLiteral("31. Informes/Bolsa-Estágio") },
        { QStringLiteral("CONCURSO.TXT"), QStringLiteral("32. Informes/Concursos") },
        { QStringLiteral("AREA.TXT"), QStringLiteral("33. Informes/Concursos/Especialidades") },
        { QStringLiteral("RESCONC.TXT"), QStringLiteral("34. Informes/Concursos/Especialidades/Resultados") },
        { QStringLiteral("PESSOAL.TXT"), QStringLiteral("35. Informes/Atos de Pessoal") },
        { QStringLiteral("BENEFPEN.TXT"), QStringLiteral("36. Atos de Pessaol/Beneficiários Pensão") },
        { QStringLiteral("PROVAPO.TXT"), QStringLiteral("37. Atos de Pessaol/Proventos Aposentadoria") },
        { QStringLiteral("CERTCONT.TXT"), QStringLiteral("99. Informes Mensais/Contratos/Certidoes") },
        { QStringLiteral("CERTADITIVO.TXT"),
            QStringLiteral("99. Informes Mensais/Contratos/Certidões de Aditivo de Contrato") },
    };
    return titulos.value(Arquivo.toUpper());
}

QString TdmGeral_2019::RetornaFundamentoDispensa(const QString &Codigo)
{
    // The correspondence is a table because the codes do not follow the incisos throughout: 24 is
    // XXIV, but XXV is 39, and 28 to 31 belong to article 25. The keys have two digits, so "1"
    // finds nothing, and a code outside the table, such as "25", gives an empty text.
    static const QHash<QString, QString> fundamentos = {
        { QStringLiteral("01"), QStringLiteral("24I") },
        { QStringLiteral("02"), QStringLiteral("24II") },
        { QStringLiteral("03"), QStringLiteral("24III") },
        { QStringLiteral("04"), QStringLiteral("24IV") },
        { QStringLiteral("05"), QStringLiteral("24V") },
        { QStringLiteral("06"), QStringLiteral("24VI") },
        { QStringLiteral("07"), QStringLiteral("24VII") },
        { QStringLiteral("08"), QStringLiteral("24VIII") },
        { QStringLiteral("09"), QStringLiteral("24IX") },
        { QStringLiteral("10"), QStringLiteral("24X") },
        { QStringLiteral("11"), QStringLiteral("24XI") },
        { QStringLiteral("12"), QStringLiteral("24XII") },
        { QStringLiteral("13"), QStringLiteral("24XIII") },
        { QStringLiteral("14"), QStringLiteral("24XIV") },
        // Inciso XV of article 24, as the waiver registration describes code 15.
        { QStringLiteral("15"), QStringLiteral("24XV") },
        { QStringLiteral("16"), QStringLiteral("24XVI") },
        { QStringLiteral("17"), QStringLiteral("24XVII") },
        { QStringLiteral("18"), QStringLiteral("24XVIII") },
        { QStringLiteral("19"), QStringLiteral("24XIX") },
        { QStringLiteral("20"), QStringLiteral("24XX") },
        { QStringLiteral("21"), QStringLiteral("24XXI") },
        { QStringLiteral("22"), QStringLiteral("24XXII") },
        { QStringLiteral("23"), QStringLiteral("24XXIII") },
        { QStringLiteral("24"), QStringLiteral("24XXIV") },
        { QStringLiteral("28"), QStringLiteral("25") },
        { QStringLiteral("29"), QStringLiteral("25I") },
        { QStringLiteral("30"), QStringLiteral("25II") },
        { QStringLiteral("31"), QStringLiteral("25III") },
        { QStringLiteral("39"), QStringLiteral("24XXV") },
        { QStringLiteral("40"), QStringLiteral("24XXVI") },
        { QStringLiteral("41"), QStringLiteral("24XXVII") },
        { QStringLiteral("42"), QStringLiteral("141") },
    };
    return fundamentos.value(Codigo.toUpper());
}

} // namespace sigfis::txt2019

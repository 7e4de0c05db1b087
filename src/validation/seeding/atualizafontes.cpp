#include "seeding.h"

#include "validation/codeset.h"

#include "core/data/logdb.h"
#include "core/helpers/general.h"
#include "core/helpers/messages.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/os/errormessage.h"
#include "platform/ui/dialogs.h"

#include <QRandomGenerator>

#include <exception>

namespace validation {

using platform::data::Value;

namespace {

// -(r + 1) with 0 <= r < 10000: a key the database replaces or keeps.
qint64 chaveProvisoria()
{
    return -(qint64(QRandomGenerator::global()->bounded(10000)) + 1);
}

} // namespace

// A provisional key that no stored row of the table holds. A taken one would make the database refuse the row or
// replace its key, and a later write of the same row in the block would then miss it.
qint64 TVerificacoesCadastro::chaveLivre(const QString &chavePrimaria)
{
    const QString consulta = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = :CHAVE")
                                 .arg(chavePrimaria.mid(chavePrimaria.indexOf(u'_') + 1), chavePrimaria);
    Conexao.Open();
    qint64 chave = chaveProvisoria();
    for (int tentativa = 0; tentativa < 1000; ++tentativa, chave = chaveProvisoria()) {
        if (Conexao.select(consulta, { { QStringLiteral("CHAVE"), Value(chave) } }).empty())
            break;
    }
    return chave;
}

namespace {

// A code read as a decimal integer and written with at least three digits.
QString tresDigitos(const QString &codigo)
{
    return QStringLiteral("%1").arg(toInteger(codigo), 3, 10, QLatin1Char('0'));
}

} // namespace

// ------------------------------------------------------------------------------------------------ row writing

void TVerificacoesCadastro::protegido(const std::function<void()> &escrita)
{
    try {
        escrita();
    } catch (const std::exception &erro) {
        // A row left in edit would be posted by the next look-up.
        auto &dados = aux->dataset;
        if (dados.active())
            dados.cancel();
        seeding::encerraSeConexaoPerdida(erro);
        VErros = QStringLiteral("Erro :") + platform::os::errorMessage(erro);
    }
}

void TVerificacoesCadastro::editaOuInclui(const QString &campo, const Value &chave, const QString &chavePrimaria)
{
    auto &dados = aux->dataset;
    if (dados.locate(campo, { chave })) {
        dados.edit();
        return;
    }
    dados.append();
    if (!chavePrimaria.isEmpty())
        dados.fieldByName(chavePrimaria).setValue(chaveLivre(chavePrimaria));
}

void TVerificacoesCadastro::gravaLinha()
{
    auto &dados = aux->dataset;
    dados.post();
    // A row the database refuses is dropped with every pending change, and reported.
    QString recusa;
    dados.setReconcileHandler([&recusa](platform::data::ClientDataSet &, const platform::data::ApplyError &erro) {
        recusa = erro.message;
        return platform::data::ReconcileAction::Skip;
    });
    const int recusadas = dados.applyUpdates(-1);
    dados.setReconcileHandler({});
    if (recusadas > 0) {
        dados.cancelUpdates();
        VErros = QStringLiteral("Erro :") + recusa;
    }
}

void TVerificacoesCadastro::GRAVA_FONINDUSO(const QString &Foninduso, const QString &Descricao)
{
    protegido([&] {
        auto &dados = aux->dataset;
        editaOuInclui(QStringLiteral("FONINDUSO"), Foninduso, QStringLiteral("pk_FONINDUSO"));
        dados.fieldByName(QStringLiteral("FONINDUSO")).setAsString(Foninduso);
        dados.fieldByName(QStringLiteral("DESCRICAO")).setAsString(Descricao);
        gravaLinha();
    });
}

void TVerificacoesCadastro::GRAVA_FONGRUPO(const QString &Fongrupo, const QString &Fontipo, const QString &Descricao)
{
    protegido([&] {
        auto &dados = aux->dataset;
        editaOuInclui(QStringLiteral("FONGRUPO"), Fongrupo, QStringLiteral("pk_FONGRUPO"));
        dados.fieldByName(QStringLiteral("FONGRUPO")).setAsString(Fongrupo);
        dados.fieldByName(QStringLiteral("FONGRUPODESC")).setAsString(Descricao);
        if (Fontipo.trimmed().isEmpty())
            dados.fieldByName(QStringLiteral("FONTIPO")).clear();
        else
            dados.fieldByName(QStringLiteral("FONTIPO")).setAsString(Fontipo);
        gravaLinha();
    });
}

void TVerificacoesCadastro::GRAVA_FONCODIGO(
    const QString &Foncodigo, const QString &Tipo, const QString &Descricao, const QString &Vinculado)
{
    protegido([&] {
        auto &dados = aux->dataset;
        editaOuInclui(QStringLiteral("FONCODIGO"), Foncodigo, QStringLiteral("pk_FONCODIGO"));
        dados.fieldByName(QStringLiteral("FONCODIGO")).setAsString(Foncodigo);
        dados.fieldByName(QStringLiteral("TIPO")).setAsString(Tipo);
        dados.fieldByName(QStringLiteral("FONCODIGODESC")).setAsString(Descricao);
        dados.fieldByName(QStringLiteral("VINCULADO")).setAsString(Vinculado);
        gravaLinha();
    });
}

void TVerificacoesCadastro::GRAVA_FONRO(const QString &Fonro, const QString &Descricao)
{
    protegido([&] {
        auto &dados = aux->dataset;
        const int codigo = toInteger(Fonro);
        editaOuInclui(QStringLiteral("FONRO"), Value(qint64(codigo)), QStringLiteral("pk_FONRO"));
        dados.fieldByName(QStringLiteral("FONRO")).setValue(Value(qint64(codigo)));
        dados.fieldByName(QStringLiteral("DESCRICAO")).setAsString(Descricao);
        gravaLinha();
    });
}

void TVerificacoesCadastro::GRAVA_VINCODIGO(const QString &Vingrupo, const QString &Vincodigo, const QString &Nome)
{
    protegido([&] {
        auto &dados = aux->dataset;
        if (dados.locate(QStringLiteral("VINGRUPO;VINCODIGO"), { Vingrupo, Vincodigo })) {
            dados.edit();
        } else {
            dados.append();
            dados.fieldByName(QStringLiteral("VINGRUPO")).setAsString(Vingrupo);
            dados.fieldByName(QStringLiteral("VINCODIGO")).setAsString(Vincodigo);
        }
        dados.fieldByName(QStringLiteral("VINCODIGONOME")).setAsString(Nome);
        gravaLinha();
    });
}

void TVerificacoesCadastro::GRAVA_VINGRUPO(const QString &Vingrupo, const QString &NomeGrupo, const QString &NomeCodigo,
    const QString &Vincodigo, const QString &Detalhamento)
{
    auto &dados = aux->dataset;
    const QString filtro = FiltraDB(QString(), QStringLiteral("AND"));
    // Each step has its own handler: a failed group row does not stop the code row.
    const auto abreUnica = [&](const QString &sql, const QString &chavePrimaria) {
        abre(dados, sql + filtro);
        if (dados.isEmpty()) {
            dados.append();
            dados.fieldByName(chavePrimaria).setValue(chaveLivre(chavePrimaria));
        } else {
            dados.first();
            dados.edit();
        }
    };
    protegido([&] {
        const QString grupo = tresDigitos(Vingrupo);
        abreUnica(QStringLiteral("SELECT * FROM VINGRUPO WHERE VINGRUPO= '") + grupo + QStringLiteral("'  "),
            QStringLiteral("pk_VINGRUPO"));
        dados.fieldByName(QStringLiteral("VINGRUPO")).setAsString(grupo);
        dados.fieldByName(QStringLiteral("VINGRUPONOME")).setAsString(NomeGrupo);
        gravaLinha();
    });
    protegido([&] {
        const QString grupo = tresDigitos(Vingrupo);
        const QString codigo = Vincodigo.trimmed().isEmpty() ? QStringLiteral("000") : tresDigitos(Vincodigo);
        abreUnica(QStringLiteral("SELECT * FROM VINCODIGO WHERE VINGRUPO='") + grupo
                + QStringLiteral("' AND VINCODIGO='") + codigo + QStringLiteral("' "),
            QStringLiteral("pk_VINCODIGO"));
        const QString nome = NomeCodigo.trimmed().isEmpty() ? NomeGrupo : NomeCodigo;
        dados.fieldByName(QStringLiteral("VINGRUPO")).setAsString(grupo);
        dados.fieldByName(QStringLiteral("VINCODIGO")).setAsString(codigo);
        dados.fieldByName(QStringLiteral("VINCODIGONOME")).setAsString(nome);
        dados.fieldByName(QStringLiteral("DETALHAMENTO"))
            .setAsString(Detalhamento.trimmed().isEmpty() ? nome : Detalhamento);
        dados.fieldByName(QStringLiteral("PADRAO")).setAsString(QStringLiteral("S"));
        gravaLinha();
    });
}

// ------------------------------------------------------------------------------------------------------ the run

bool TVerificacoesCadastro::reservaAtualizacao(platform::db::Transaction &reserva)
{
    // The client records of the session's database number mark the run: a second run of the same tables finds
    // them locked and is refused at once, instead of writing every code a second time beside the first run's rows
    // (a run that waited for the lock would then seed the tables again). The lock lives on a connection of its
    // own, which the steps that close Conexao (and so commit its transactions) never reach.
    try {
        reserva.start();
        platform::db::Statement trava(*reserva.connection());
        trava.setTransaction(&reserva);
        trava.prepare(QStringLiteral("SELECT PK_CADCLI FROM CADCLI A WHERE 1 = 1")
            + FiltraDB(QStringLiteral("A"), QStringLiteral("AND")) + QStringLiteral(" WITH LOCK"));
        trava.execute();
        return true;
    } catch (const platform::db::Error &erro) {
        if (reserva.isActive())
            reserva.rollback();
        reportaReservaRecusada(erro);
        return false;
    }
}

void TVerificacoesCadastro::reportaReservaRecusada(const platform::db::Error &erro)
{
    const bool emUso = erro.hasErrorCode(platform::db::errorcodes::updateConflict)
        || erro.hasErrorCode(platform::db::errorcodes::lockConflict)
        || erro.hasErrorCode(platform::db::errorcodes::lockTimeout);
    // The engine's own words go to the details only.
    VErros = QStringLiteral("Atualizando Fontes ") + core::RetornaQuebraLinha()
        + (emUso ? QStringLiteral("Outro usuário está atualizando as fontes desta base de dados. Tente novamente "
                                  "quando a atualização dele terminar.")
                 : QStringLiteral("Não foi possível reservar a atualização das fontes desta base de dados."));
    platform::ui::Dialogs::current().error(QString(), VErros, erro.message());
}

void TVerificacoesCadastro::ATUALIZA_FONTES()
{
    struct Fecha
    {
        TVerificacoesCadastro &objeto;
        ~Fecha() { objeto.FechaConexoes(); }
    } fecha { *this };
    std::unique_ptr<platform::db::Connection> conexaoReserva;
    try {
        Conexao.Open();
        platform::db::ConnectionParams semEspera = Conexao.connectionParams();
        semEspera.lockTimeoutSeconds = -1;
        conexaoReserva = std::make_unique<platform::db::Connection>(semEspera);
    } catch (const platform::db::Error &erro) {
        reportaReservaRecusada(erro);
        return;
    }
    // Rolled back at the end of the run, finished or failed, which releases the lock.
    platform::db::Transaction reserva(*conexaoReserva);
    if (!reservaAtualizacao(reserva))
        return;
    try {
        ATUALIZA_FONTE_STN();
        auto log = core::TLogDB::GetInstance(&Conexao);
        log->logDesligado();
        for (const seeding::Secao &secao : seeding::secoes()) {
            if (UF != QLatin1String(secao.uf))
                continue;
            seeding::SeedingRun run(*this);
            try {
                secao.corpo(run);
            } catch (const std::exception &erro) {
                run.fecha();
                if (!secao.falha)
                    throw;
                VErros = secao.falha(Mexer, platform::os::errorMessage(erro));
                core::ExibeMensagem(VErros, platform::ui::MessageType::Error);
            }
            run.fecha();
        }
    } catch (const std::exception &erro) {
        VErros = QStringLiteral("Atualizando Fontes ") + core::RetornaQuebraLinha() + QStringLiteral("Erro: ")
            + platform::os::errorMessage(erro);
        core::ExibeMensagem(VErros, platform::ui::MessageType::Error);
    }
}

namespace seeding {

void encerraSeConexaoPerdida(const std::exception &erro)
{
    if (const auto *banco = dynamic_cast<const platform::db::Error *>(&erro); banco && banco->isConnectionLost())
        throw;
}

SeedingRun::SeedingRun(TVerificacoesCadastro &objeto)
    : m_objeto(objeto)
{
}

int SeedingRun::exercicio() const
{
    return m_objeto.exercicio();
}

QString SeedingRun::daSessao(const QString &sql) const
{
    const bool temWhere = sql.contains(QStringLiteral("WHERE"), Qt::CaseInsensitive);
    const QString filtro = m_objeto.FiltraDB(QString(), temWhere ? QStringLiteral("AND") : QStringLiteral("WHERE"));
    // A statement written with its closing semicolon takes the clause before it.
    QString texto = sql;
    while (texto.endsWith(u' '))
        texto.chop(1);
    if (texto.endsWith(u';'))
        return texto.chopped(1) + filtro + u';';
    return sql + filtro;
}

QString SeedingRun::filtroDB(const QString &alias, const QString &tipo) const
{
    return m_objeto.FiltraDB(alias, tipo);
}

bool SeedingRun::abre(const QString &sql)
{
    auto &dados = m_objeto.aux->dataset;
    TVerificacoesCadastro::abre(dados, daSessao(sql));
    return dados.isEmpty();
}

void SeedingRun::carrega(const QString &sql)
{
    TVerificacoesCadastro::abre(m_objeto.aux->dataset, daSessao(sql));
}

void SeedingRun::fecha()
{
    auto &dados = m_objeto.aux->dataset;
    dados.close();
    dados.setIndexFieldNames(QString());
}

int SeedingRun::contagem(const QString &sql, const QString &campo)
{
    auto &qrx = *m_objeto.Qrx;
    qrx.close();
    qrx.setSql(daSessao(sql));
    qrx.open();
    const int valor = int(qrx.fieldByName(campo).asLargeInt());
    qrx.close();
    return valor;
}

int SeedingRun::linhas(const QString &sql)
{
    m_objeto.qrxEncontra(daSessao(sql));
    return m_objeto.Qrx->recordCount();
}

bool SeedingRun::encontra(const QString &sql)
{
    return m_objeto.qrxEncontra(daSessao(sql));
}

void SeedingRun::executa(const QString &sql)
{
    m_objeto.executa(sql, {});
}

void SeedingRun::renumeraGrupos(const QString &sql, int digitos, const QString &tipoVazio)
{
    auto &dados = m_objeto.aux->dataset;
    TVerificacoesCadastro::abre(dados, daSessao(sql));
    for (dados.first(); !dados.eof(); dados.next()) {
        dados.edit();
        auto &grupo = dados.fieldByName(QStringLiteral("FONGRUPO"));
        grupo.setAsString(QStringLiteral("%1").arg(toInteger(grupo.asString()), digitos, 10, QLatin1Char('0')));
        auto &tipo = dados.fieldByName(QStringLiteral("FONTIPO"));
        if (tipo.asString().isEmpty() && !tipoVazio.isEmpty())
            tipo.setAsString(tipoVazio);
        dados.post();
    }
    dados.applyUpdates(-1);
    carrega(sql);
    dados.first();
}

void SeedingRun::abreVerifica(const QString &sql, const QString &indice)
{
    auto &verifica = m_objeto.verifica->dataset;
    TVerificacoesCadastro::abre(verifica, daSessao(sql));
    verifica.setIndexFieldNames(indice);
}

bool SeedingRun::verificaTem(const QString &campo, const QString &chave)
{
    return m_objeto.verifica->dataset.locate(campo, { chave });
}

void SeedingRun::bloco(const Bloco &bloco)
{
    if (bloco.guarda == Guarda::Nenhuma)
        carrega(bloco.consulta);
    else if (!abre(bloco.consulta))
        return;
    if (bloco.guarda == Guarda::MarcadorEntaoTabela)
        carrega(bloco.consultaTabela);
    if (!bloco.indice.isEmpty())
        indice(bloco.indice);
    escreve(bloco.tabela, bloco.linhas);
}

void SeedingRun::indice(const QString &campos)
{
    m_objeto.aux->dataset.setIndexFieldNames(campos);
}

void SeedingRun::escreve(Tabela tabela, const Lista &linhas)
{
    escreve(tabela, linhas, exercicio());
}

void SeedingRun::escreve(Tabela tabela, const Lista &linhas, int ano)
{
    for (const Linha &linha : linhas) {
        if (linha.desde > ano)
            continue;
        const QString &a = linha.a, &b = linha.b, &c = linha.c, &d = linha.d, &e = linha.e;
        switch (tabela) {
        case Tabela::Foninduso:
            m_objeto.GRAVA_FONINDUSO(a, b);
            break;
        case Tabela::Fongrupo:
            m_objeto.GRAVA_FONGRUPO(a, b, c);
            break;
        case Tabela::Foncodigo:
            m_objeto.GRAVA_FONCODIGO(a, b, c, d);
            break;
        case Tabela::Fonro:
            m_objeto.GRAVA_FONRO(a, b);
            break;
        case Tabela::Vingrupo:
            m_objeto.GRAVA_VINGRUPO(a, b, c, d, e);
            break;
        case Tabela::Vincodigo:
            m_objeto.GRAVA_VINCODIGO(a, b, c);
            break;
        }
    }
}

namespace {

QString falhaAudesp(const QString &mexer, const QString &erro)
{
    return QStringLiteral("Ocorreram problemas na atualização da tabela de FONTE DE RECURSO e CODIGO DE APLICAÇÃO de "
                          "acordo com o AUDESP ")
        + mexer + QStringLiteral("! \r\rERRO:") + erro;
}

// The failure message of a section fitted to the tables of a court's system.
std::function<QString(const QString &, const QString &)> falhaDe(const char *sistema)
{
    return [sistema](const QString &mexer, const QString &erro) {
        return QStringLiteral("Ocorreram problemas na atualização da tabela de FONTE DE RECURSO de acordo com o ")
            + QLatin1String(sistema) + u' ' + mexer + QStringLiteral("! \r\rERRO:") + erro;
    };
}

} // namespace

const std::vector<Secao> &secoes()
{
    static const std::vector<Secao> todas {
        { "CE", secaoCE },
        { "RN", secaoRN },
        { "RR", secaoRR },
        { "PB", secaoPB },
        { "PI", secaoPI, falhaDe("SAGRES") },
        { "TO", secaoTO, falhaDe("SICAP") },
        { "SE", secaoSE, falhaDe("SAGRES") },
        { "BA", secaoBA },
        { "AL", secaoAL },
        { "SP", secaoSPAtual, falhaAudesp },
        { "SP", secaoSPAnterior, falhaAudesp },
        { "PA", secaoPA,
            [](const QString &, const QString &erro) {
                return QStringLiteral("Ocorreram problemas na atualização da tabela de FONTE DE RECURSO de acordo com "
                                      "o ECONTAS ! \r\rERRO:")
                    + erro;
            } },
        { "PE", secaoPE,
            [](const QString &, const QString &erro) {
                return QStringLiteral("Ocorreram problemas na atualização da tabela de FONTE DE RECURSO de acordo com "
                                      "o SAGRES ! \r\rERRO:")
                    + erro;
            } },
        { "MG", secaoMG,
            [](const QString &, const QString &erro) {
                return QStringLiteral("Ocorreram problemas na atualização da tabela de FONTE DE RECURSO e CODIGO DE "
                                      "APLICAÇÃO de acordo com o SICOM! \r\rERRO:")
                    + erro;
            } },
        { "RO", secaoRO,
            [](const QString &, const QString &erro) {
                return QStringLiteral("Ocorreram problemas na atualização da tabela de FONTE DE RECURSO e CODIGO DE "
                                      "APLICAÇÃO de acordo com o SIGAP! \r\rERRO:")
                    + erro;
            } },
        { "RS", secaoRS },
        { "GO", secaoGO },
        { "MA", secaoMA,
            [](const QString &, const QString &erro) {
                return QStringLiteral(
                           "Ocorreram problemas na atualização da tabela de FONTE DE RECURSO de acordo com a tabela do "
                           "KAVO-MA em conformidade com PORTARIA Nº 1107, DE 05 DE SETEMBRO DE 2018!\r\rERRO:")
                    + erro;
            } },
        { "MT", secaoMT,
            [](const QString &, const QString &erro) {
                return QStringLiteral("Ocorreram problemas na atualização das tabelas de FONTE E DESTINAÇÃO DE "
                                      "RECURSOS conforme a tabela do APLIC.\rErro: ")
                    + erro;
            } },
        { "MS", secaoMS,
            [](const QString &, const QString &erro) {
                return QStringLiteral("Ocorreram problemas na atualização das tabelas de FONTE/DESTINAÇÃO DE RECURSOS "
                                      "de acordo com a tabela disponibilizada pelo SICOM.\rErro: ")
                    + erro;
            } },
        { "AM", secaoAM },
    };
    return todas;
}

} // namespace seeding

} // namespace validation

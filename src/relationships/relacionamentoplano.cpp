/*
 * Relates the accounts of CONPLA_KAVO to codes of the court's chart through a cached list that is
 * built from the database, filtered, edited and written back. Loading merges the database rows
 * into the stored cache and remembers the codes it read; the save compares those with a fresh
 * read, so the list has to be loaded before a save can notice a change made elsewhere. The
 * automatic matching bypasses the cache and writes to CONPLA_KAVO directly, so its results enter
 * the list at the next load. Both write paths share the same query setup and the same final write.
 */
#include "relacionamentoplano.h"

#include "relationships/gravacao.h"
#include "relationships/tabelaskavo.h"

#include "core/config/configuracao.h"
#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/logdb.h"
#include "core/data/rotinas.h"
#include "core/helpers/general.h"
#include "core/helpers/messages.h"
#include "platform/os/abort.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace relationships {

using platform::data::Dataset;
using platform::data::FieldDef;
using platform::data::FieldType;
using platform::data::ProviderFlag;
using platform::data::Value;
using platform::ui::MessageType;

namespace {

const QString atencao = QStringLiteral("Atenção");

QString texto(const Dataset &dataset, const char *campo)
{
    return dataset.fieldByName(QString::fromLatin1(campo)).asString();
}

// Writes the cached changes of accounts to CONPLA_KAVO, kept off the database's change log; refused rows are
// reported one by one. True when everything was written.
bool gravaContas(Intercept::FireDAC::TFDConnection &conexao, Intercept::FireDAC::TFDQuery &contas)
{
    // Declared outside the condition so that, once created, it lives until the function returns
    // and covers the whole write. With nothing pending it is not created at all.
    std::optional<core::TabelaForaDoLog> foraDoLog;
    if (contas.updatesPending())
        foraDoLog.emplace(conexao, QStringLiteral("CONPLA_KAVO"));
    const Gravacao gravacao = gravaAlteracoes(conexao, contas);
    for (const QString &recusa : gravacao.recusas)
        core::TrataErroBanco(recusa);
    return gravacao.gravado();
}

// The accounts of the session's database number, written back by their primary key: a database number may hold
// an account code twice, and a write found by code and number would reach both rows and be refused.
void abreContas(Intercept::FireDAC::TFDQuery &contas, core::Tdm &central, const QString &sql)
{
    contas.setConnection(&central.Conexao);
    contas.setCachedUpdates(true);
    contas.setUpdateMode(platform::data::UpdateMode::WhereKeyOnly);
    contas.setUpdateTableName(QStringLiteral("CONPLA_KAVO"));
    contas.setSql(sql);
    contas.open();
    // Fields exist only after the open, so the flags are set here. The key goes into the where
    // clause, CODIGO_KAVO is the one column written, and the remaining columns are left out of the
    // update. Each statement passed in must therefore select PK_CONPLA_KAVO and CODIGO_KAVO.
    for (int indice = 0; indice < contas.fieldCount(); ++indice) {
        platform::data::Field &campo = contas.field(indice);
        const bool chave = campo.fieldName() == u"PK_CONPLA_KAVO";
        campo.setProviderFlags(chave ? platform::data::ProviderFlags(ProviderFlag::InKey) | ProviderFlag::InWhere
                : campo.fieldName() == u"CODIGO_KAVO" ? platform::data::ProviderFlags(ProviderFlag::InUpdate)
                                                      : platform::data::ProviderFlags());
    }
}

} // namespace

QString FormataContaNiveis(const QString &conta)
{
    // Gives eight groups: "11111010200" becomes "1.1.1.1.1.01.02.00". A shorter code keeps its
    // seven dots, so "111" becomes "1.1.1.....", and characters after the eleventh are dropped.
    return QStringList { conta.mid(0, 1), conta.mid(1, 1), conta.mid(2, 1), conta.mid(3, 1), conta.mid(4, 1),
        conta.mid(5, 2), conta.mid(7, 2), conta.mid(9, 2) }
        .join(u'.');
}

QString correlacionaConta(const QString &balco, const QStringList &analiticas)
{
    // The zero groups that complete a level's prefix to the seven-group court form.
    static const QStringList complemento { QString(), QStringLiteral(".0.0.0.0.00.00"), QStringLiteral(".0.0.0.00.00"),
        QStringLiteral(".0.0.00.00"), QStringLiteral(".0.00.00"), QStringLiteral(".00.00"), QStringLiteral(".00"),
        QString(), QString() };
    // Example: "11111010200" against "1.1.1.1.1.01.00" and "1.1.1.1.1.02.00". Levels 8 and 7
    // ("1.1.1.1.1.01.02.00" and "1.1.1.1.1.01.02") match nothing; level 6 ("1.1.1.1.1.01") matches
    // only the first code, which is returned.
    const QStringList grupos = FormataContaNiveis(balco).split(u'.');
    // Each step up shortens the prefix, so its matches include those of the level below. Once two
    // different codes match, no higher level can narrow them down again and the result is empty.
    for (int nivel = 8; nivel >= 1; --nivel) {
        const QString prefixo = grupos.mid(0, nivel).join(u'.');
        const QString esperado = prefixo + complemento.at(nivel);
        QStringList candidatos;
        for (const QString &codigo : analiticas) {
            if (codigo.startsWith(prefixo))
                candidatos << codigo;
        }
        if (candidatos.size() == 1)
            return candidatos.front();
        // Several matches are accepted only if they are all the same code, namely the prefix
        // completed with zeros. At level 6 the prefix "1.1.1.1.1.01" takes ".00", so two rows of
        // "1.1.1.1.1.01.00" still count as one answer.
        if (candidatos.size() > 1 && candidatos.count(esperado) == candidatos.size())
            return esperado;
    }
    return {};
}

AccountRelationship::AccountRelationship(core::Tdm &central)
    : dmdXml(&central)
    , m_dm(central)
{
    // Rows are added only while the list is built.
    cdsXMLCache.events().beforeInsert = [this](Dataset &) {
        if (!m_construindo)
            throw platform::Abort();
    };
}

QString AccountRelationship::caminhoCache() const
{
    return core::RetornaCaminho(QStringLiteral("D")) + m_dm.ArqConfPlanoXML;
}

bool AccountRelationship::planoExiste() const
{
    return QFileInfo::exists(tabelaskavo::caminho(m_dm.ArqPlanoXML));
}

void AccountRelationship::CarregaPlanoKAVO()
{
    // A chart that is already open is reused, which lets the lookups call this freely, even inside
    // a loop. If the open fails, the next call tries again.
    if (cdsXML.active())
        return;
    if (tabelaskavo::abre(cdsXML, m_dm.ArqPlanoXML, m_dm.DMExercicio))
        cdsXML.setIndexFieldNames(QStringLiteral("CODIGO"));
}

AccountRelationship::Situacao AccountRelationship::situacao(const QString &codigo)
{
    if (core::EstaEmBranco(codigo))
        return Situacao::Vazio;
    CarregaPlanoKAVO();
    if (!cdsXML.active() || !cdsXML.locate(QStringLiteral("CODIGO"), { Value(codigo) }))
        return Situacao::Ausente;
    // A chart written without the type column (it is not in the court's published list) holds analytic accounts.
    const platform::data::Field *tipo = cdsXML.findField(QStringLiteral("TIPO"));
    // Only "0" means synthetic; another value, or an empty one, counts as analytic.
    return tipo && tipo->asString() == u"0" ? Situacao::Sintetica : Situacao::Analitica;
}

bool AccountRelationship::ErroCodKAVO(const QString &CodPlanoKAVO)
{
    const Situacao resultado = situacao(CodPlanoKAVO);
    // A blank code is no error, because an account may still be waiting for its relationship. When
    // the chart cannot be opened, situacao answers Ausente, so every filled code counts as an
    // error.
    return resultado == Situacao::Ausente || resultado == Situacao::Sintetica;
}

QString AccountRelationship::tituloKavo(const QString &codigo)
{
    CarregaPlanoKAVO();
    // The locate also places the chart on the row whose DESCRICAO is read below, so the two must
    // stay together.
    if (!cdsXML.active() || cdsXML.isEmpty() || !cdsXML.locate(QStringLiteral("CODIGO"), { Value(codigo) }))
        return {};
    return QString(17, u' ') + codigo + QStringLiteral("  ") + texto(cdsXML, "DESCRICAO");
}

void AccountRelationship::CriaCacheRelacionamento()
{
    abreCacheVazio();
    dmdXml.SaveXmlDbVazio(cdsXMLCache, caminhoCache());
}

void AccountRelationship::abreCacheVazio()
{
    cdsXMLCache.close();
    // appendRecord in CarregaRelacionamento passes its values by position and relies on this
    // column order. ERRO also serves there as the mark of the current layout: a stored cache
    // without it is rebuilt.
    cdsXMLCache.fieldDefs() = { FieldDef { QStringLiteral("BALCO"), FieldType::String, 30 },
        FieldDef { QStringLiteral("TITCO"), FieldType::String, 120 },
        FieldDef { QStringLiteral("CODIGO_KAVO"), FieldType::String, 255 },
        FieldDef { QStringLiteral("TIPO"), FieldType::String, 1 },
        FieldDef { QStringLiteral("ERRO"), FieldType::Boolean } };
    cdsXMLCache.createDataset();
}

void AccountRelationship::armazenaCache()
{
    // Ends a pending edit before the list is written; aplicaCodigo depends on this, since it calls
    // here with its row still in edit.
    cdsXMLCache.checkBrowseMode();
    dmdXml.SaveXmlDb(cdsXMLCache, caminhoCache());
}

void AccountRelationship::CarregaRelacionamento()
{
    Intercept::FireDAC::TFDQuery contas;
    contas.setConnection(&m_dm.Conexao);
    QString sql
        = QStringLiteral("SELECT DISTINCT A.BALCO, A.TITCO, A.CODIGO_KAVO, A.TIPO FROM CONPLA_KAVO A WHERE 1 = 1")
        + m_dm.CadCli->FiltraDB(QStringLiteral("A"), QStringLiteral("AND"));
    // From exercise 2019 on, accounts starting with these four prefixes are left out: "79510" is
    // skipped while "79410" stays. Only this list is affected; the queries of Salva and Automatico
    // have no such condition.
    if (m_dm.DMExercicio.toInt() >= 2019)
        sql += QStringLiteral(" AND SUBSTRING(A.BALCO FROM 1 FOR 3) NOT IN ('795','796','895','896')");
    contas.setSql(sql + QStringLiteral(" ORDER BY A.BALCO"));
    contas.open();

    if (!contas.isEmpty()) {
        if (dmdXml.XmlDbExiste(caminhoCache())) {
            platform::data::ClientDataSet anterior;
            dmdXml.LoadXmlDb(anterior, caminhoCache());
            // A cache of an earlier layout is discarded and rebuilt.
            if (!anterior.findField(QStringLiteral("ERRO"))) {
                dmdXml.XmlDbDelete(caminhoCache());
                CriaCacheRelacionamento();
            }
        } else {
            CriaCacheRelacionamento();
        }
        dmdXml.LoadXmlDb(cdsXMLCache, caminhoCache());
        cdsXMLCache.setIndexFieldNames(QStringLiteral("BALCO"));
        // Opens the way for the appends below, which the beforeInsert handler would otherwise
        // abort. It must be reset after the loop, or rows could be added to the list from outside
        // the build.
        m_construindo = true;
        m_codigosLidos.clear();
        aguarde.inicia(contas.recordCount());
        for (contas.first(); !contas.eof(); contas.next()) {
            aguarde.move(contas.recNo());
            const QString balco = texto(contas, "BALCO");
            const QString titulo = texto(contas, "TITCO");
            const QString codigo = texto(contas, "CODIGO_KAVO");
            // Translates the database's type into the court chart's notation: "S" becomes "0" for
            // synthetic, anything else "1". The filters and the save test for "1".
            const QString tipo = texto(contas, "TIPO") == u"S" ? QStringLiteral("0") : QStringLiteral("1");
            // Remembered for each row, whether its cache entry is new or not, and trimmed so that
            // padding alone does not look like a change. For an account that comes up twice the
            // later row's code remains.
            m_codigosLidos.insert(balco, codigo.trimmed());
            if (cdsXMLCache.locate(QStringLiteral("BALCO"), { Value(balco) })) {
                cdsXMLCache.edit();
                // Each field is assigned only when it differs, so an unchanged account keeps its
                // stored values.
                if (texto(cdsXMLCache, "TITCO") != titulo)
                    cdsXMLCache.fieldByName(QStringLiteral("TITCO")).setAsString(titulo);
                if (texto(cdsXMLCache, "TIPO") != tipo)
                    cdsXMLCache.fieldByName(QStringLiteral("TIPO")).setAsString(tipo);
                // The database is the master of the relationship: its code, empty or not, replaces the cache's.
                if (texto(cdsXMLCache, "CODIGO_KAVO").trimmed() != codigo.trimmed())
                    cdsXMLCache.fieldByName(QStringLiteral("CODIGO_KAVO")).setAsString(codigo);
                cdsXMLCache.post();
            } else {
                // A blank code is stored as null, which the list's filter reads as an empty text
                // and so counts as an account without a code. ERRO is worked out at once, and for
                // a blank code it is false.
                cdsXMLCache.appendRecord({ Value(balco), Value(titulo),
                    codigo.trimmed().isEmpty() ? Value() : Value(codigo), Value(tipo), Value(ErroCodKAVO(codigo)) });
            }
        }
        m_construindo = false;
        armazenaCache();
        aguarde.termina();
    }
    // Runs in both cases. After a build it reads back what was just stored; without accounts it
    // shows what an earlier load left in the store.
    dmdXml.LoadXmlDb(cdsXMLCache, caminhoCache());
    // No accounts and nothing stored: the list opens empty.
    if (!cdsXMLCache.active())
        abreCacheVazio();
    cdsXMLCache.setIndexFieldNames(QStringLiteral("BALCO"));
    cdsXMLCache.first();
    CarregaPlanoKAVO();
}

void AccountRelationship::AplicaFiltroLista()
{
    dmdXml.LoadXmlDb(cdsXMLCache, caminhoCache());
    if (!cdsXMLCache.active())
        return;
    cdsXMLCache.setIndexFieldNames(QStringLiteral("BALCO"));
    // The controls are copied into locals that the predicate captures by value, so a later change
    // of a control has no effect on the list until this method runs again.
    const bool analiticas = CheckAnalitica;
    const bool semRelacao = CheckSemParam;
    const bool invalidas = CheckInvalida;
    const QString pesquisa = CampoPesquisa.trimmed().isEmpty() ? QString() : CampoPesquisa.toUpper();
    // The conditions as the list's filter combines them, "and" binding tighter than "or": without a code, or
    // invalid, each of those limited to analytic accounts when asked; then the analytic condition and the search
    // (contained in the court code, or a prefix of the account code).
    cdsXMLCache.setFiltered(false);
    cdsXMLCache.setFilterPredicate([=](Dataset &linha) {
        const bool analitica = !analiticas || texto(linha, "TIPO") == u"1";
        const QString codigo = texto(linha, "CODIGO_KAVO");
        const bool semCodigo = codigo.isEmpty() && analitica;
        const bool invalida = linha.fieldByName(QStringLiteral("ERRO")).asBoolean() && analitica;
        const bool encontrada
            = pesquisa.isEmpty() || codigo.contains(pesquisa) || texto(linha, "BALCO").startsWith(pesquisa);
        // With both boxes ticked the search limits only the invalid rows. Searching for "111", an
        // account "21100" without a code is still shown, while an invalid one with code "2.1.1" is
        // not. With a single box, or none, the search applies to every row.
        if (semRelacao && invalidas)
            return semCodigo || (invalida && analitica && encontrada);
        const bool marcada = semRelacao ? semCodigo : invalidas ? invalida : true;
        return marcada && analitica && encontrada;
    });
    cdsXMLCache.setFiltered(true);
    cdsXMLCache.first();
}

void AccountRelationship::aplicaCodigo(const QString &codigo)
{
    if (!cdsXMLCache.active() || cdsXMLCache.isEmpty())
        return;
    cdsXMLCache.edit();
    cdsXMLCache.fieldByName(QStringLiteral("CODIGO_KAVO")).setAsString(codigo);
    // The mark is renewed together with the code, so the invalid filter finds the row correctly at
    // its next run. CONPLA_KAVO is not touched until the save.
    cdsXMLCache.fieldByName(QStringLiteral("ERRO")).setAsBoolean(ErroCodKAVO(codigo));
    armazenaCache();
}

void AccountRelationship::Salva()
{
    if (!cdsXMLCache.active())
        return;
    armazenaCache();
    cdsXMLCache.setFiltered(false);
    // Takes the place of the view's filter, so the save covers every analytic account and not just
    // the visible ones. The loop below changes only ERRO, so no row drops out of this filter while
    // it is being walked.
    cdsXMLCache.setFilterPredicate([](Dataset &linha) { return texto(linha, "TIPO") == u"1"; });
    cdsXMLCache.setFiltered(true);
    if (!cdsXMLCache.isEmpty()) {
        CarregaPlanoKAVO();
        Intercept::FireDAC::TFDQuery contas;
        abreContas(contas, m_dm,
            QStringLiteral("SELECT A.PK_CONPLA_KAVO, A.DB, A.BALCO, A.CODIGO_KAVO FROM CONPLA_KAVO A WHERE 1 = 1")
                + m_dm.CadCli->FiltraDB(QStringLiteral("A"), QStringLiteral("AND")));
        aguarde.inicia(cdsXMLCache.recordCount());
        // Sorting by BALCO puts the rows of one account next to each other, so the inner loop can
        // start at the first one found and stop at the next account. Setting CODIGO_KAVO does not
        // move a row in this order.
        contas.setIndexFieldNames(QStringLiteral("BALCO"));
        bool alteradaPorOutro = false;
        for (cdsXMLCache.first(); !cdsXMLCache.eof(); cdsXMLCache.next()) {
            aguarde.move(cdsXMLCache.recNo());
            const QString codigo = texto(cdsXMLCache, "CODIGO_KAVO").trimmed();
            // A cleared code is not written: the stored one comes back at the next opening.
            if (codigo.isEmpty())
                continue;
            // A code that is not in the chart is never written to the database; the row only gets
            // its ERRO mark further down.
            const bool noPlano = cdsXML.active() && cdsXML.locate(QStringLiteral("CODIGO"), { Value(codigo) });
            const QString balco = texto(cdsXMLCache, "BALCO");
            // Every row of the account takes the code, also when the database number holds the account twice.
            if (noPlano && contas.locate(QStringLiteral("BALCO"), { Value(balco) })) {
                for (; !contas.eof() && texto(contas, "BALCO") == balco; contas.next()) {
                    // Tested before the comparison with the remembered code, so another user who
                    // stored the very same code causes no conflict. If the list was loaded with
                    // code A, the database now holds B and the list asks for C, there is one; the
                    // same goes for a row still showing A untouched.
                    if (texto(contas, "CODIGO_KAVO") == codigo)
                        continue;
                    // Another user changed the account's code since the list was loaded: not overwritten.
                    const auto lido = m_codigosLidos.constFind(balco);
                    if (lido != m_codigosLidos.cend() && *lido != texto(contas, "CODIGO_KAVO").trimmed())
                        alteradaPorOutro = true;
                    contas.edit();
                    contas.fieldByName(QStringLiteral("CODIGO_KAVO")).setAsString(codigo);
                    contas.post();
                }
            }
            cdsXMLCache.edit();
            cdsXMLCache.fieldByName(QStringLiteral("ERRO")).setAsBoolean(ErroCodKAVO(codigo));
            cdsXMLCache.post();
        }
        // One conflict gives up the whole save: returning before gravaContas leaves all edits in
        // the local query, and none reaches the database. The stored cache keeps the user's codes,
        // as it was written at the start.
        if (alteradaPorOutro) {
            aguarde.termina();
            platform::ui::Dialogs::current().error(
                atencao, mensagemErroAoSalvar(), QStringLiteral("Registro alterado por outro usuário"));
            cdsXMLCache.setFiltered(false);
            cdsXMLCache.first();
            return;
        }
        const bool gravado = gravaContas(m_dm.Conexao, contas);
        aguarde.termina();
        if (gravado)
            platform::ui::Dialogs::current().information(atencao, QStringLiteral("Alteração Salva Com Sucesso!"));
        else
            platform::ui::Dialogs::current().error(atencao, mensagemErroAoSalvar());
    }
    cdsXMLCache.setFiltered(false);
    cdsXMLCache.first();
}

void AccountRelationship::Exporta(const QString &arquivo)
{
    if (arquivo.isEmpty() || !QFileInfo(arquivo).absoluteDir().exists() || !cdsXMLCache.active())
        return;
    platform::data::ClientDataSet troca;
    troca.fieldDefs() = { FieldDef { QStringLiteral("BALCO"), FieldType::String, 20 },
        FieldDef { QStringLiteral("SIGFIS"), FieldType::String, 30 },
        FieldDef { QStringLiteral("SEQKAVO"), FieldType::String, 10 } };
    troca.createDataset();
    // Walks the list under its current filter, so hidden rows are not exported. SIGFIS receives
    // the court code and SEQKAVO stays null.
    for (cdsXMLCache.first(); !cdsXMLCache.eof(); cdsXMLCache.next()) {
        const QString codigo = texto(cdsXMLCache, "CODIGO_KAVO");
        if (!codigo.trimmed().isEmpty())
            troca.appendRecord({ Value(texto(cdsXMLCache, "BALCO")), Value(codigo), Value() });
    }
    // Folds the appended rows into the base data, so that the file holds plain records instead of
    // a log of insertions.
    troca.mergeChangeLog();
    // Written in one operation: a failed write leaves an earlier file as it was and shows no success.
    troca.saveToFile(arquivo);
    const QString quebra = core::RetornaQuebraLinha();
    core::ExibeMensagem(
        QStringLiteral("Arquivo:") + quebra + quebra + arquivo + quebra + quebra + QStringLiteral("Salvo com Sucesso!"),
        MessageType::Information);
    cdsXMLCache.first();
}

void AccountRelationship::Importa(const QString &arquivo)
{
    if (!QFileInfo::exists(arquivo) || !cdsXMLCache.active())
        return;
    platform::data::ClientDataSet troca;
    troca.loadFromFile(arquivo);
    // Both columns are read by name below, so a file lacking either is turned away before the list
    // is changed.
    if (!troca.findField(QStringLiteral("BALCO")) || !troca.findField(QStringLiteral("SIGFIS"))) {
        core::ExibeMensagem(
            QStringLiteral("O arquivo escolhido não é um relacionamento do plano de contas."), MessageType::Error);
        return;
    }
    if (!cdsXMLCache.isEmpty()) {
        for (troca.first(); !troca.eof(); troca.next()) {
            // Accounts unknown to the list are skipped, as an import never adds rows. If the file
            // names an account twice, the later entry wins.
            if (!cdsXMLCache.locate(QStringLiteral("BALCO"), { Value(texto(troca, "BALCO")) }))
                continue;
            cdsXMLCache.edit();
            // An empty SIGFIS clears the code. The change lives only in the open list until
            // something stores the cache, as Salva does; running AplicaFiltroLista first reloads
            // the stored cache and discards it. ERRO is not renewed here but during the save, for
            // rows with a code.
            cdsXMLCache.fieldByName(QStringLiteral("CODIGO_KAVO")).setAsString(texto(troca, "SIGFIS"));
            cdsXMLCache.post();
        }
    }
    core::ExibeMensagem(QStringLiteral("Operação Concluída com Sucesso!"), MessageType::Information);
    cdsXMLCache.first();
}

void AccountRelationship::Automatico()
{
    Intercept::FireDAC::TFDQuery contas;
    abreContas(contas, m_dm,
        QStringLiteral("SELECT DISTINCT A.PK_CONPLA_KAVO, A.BALCO, A.TITCO, A.CODIGO_KAVO, A.TIPO, A.DB FROM "
                       "CONPLA_KAVO A"
                       " where a.tipo = 'A' ")
            + m_dm.CadCli->FiltraDB(QStringLiteral("A"), QStringLiteral("AND")) + QStringLiteral(" ORDER BY A.BALCO"));
    QStringList analiticas;
    // Uses the shared dataset of the central module and leaves this object's own chart as it is.
    // If the file does not open, the list of codes stays empty, no account finds a match and
    // nothing is changed.
    if (tabelaskavo::abre(m_dm.CdsXML, m_dm.ArqPlanoXML, m_dm.DMExercicio)) {
        for (m_dm.CdsXML.first(); !m_dm.CdsXML.eof(); m_dm.CdsXML.next()) {
            // Repeated codes are kept on purpose of the match: correlacionaConta counts the
            // entries to tell one repeated code from several different ones.
            if (texto(m_dm.CdsXML, "TIPO") == u"1")
                analiticas << texto(m_dm.CdsXML, "CODIGO");
        }
    }
    aguarde.inicia(contas.recordCount());
    for (contas.first(); !contas.eof(); contas.next()) {
        aguarde.move(contas.recNo());
        const QString codigo = correlacionaConta(texto(contas, "BALCO"), analiticas);
        // An account without a clear match keeps its code, and an equal code is not written again.
        // A different code already stored is replaced by the match.
        if (codigo.isEmpty() || codigo == texto(contas, "CODIGO_KAVO"))
            continue;
        contas.edit();
        contas.fieldByName(QStringLiteral("CODIGO_KAVO")).setAsString(codigo);
        contas.post();
    }
    const bool gravado = gravaContas(m_dm.Conexao, contas);
    aguarde.termina();
    if (gravado)
        platform::ui::Dialogs::current().information(
            atencao, QStringLiteral("Correlação Efetuada com Sucesso. O Sistema irá fechar a janela!"));
    else
        platform::ui::Dialogs::current().error(atencao, mensagemErroAoSalvar());
}

} // namespace relationships

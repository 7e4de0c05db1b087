/*
 * Builds the in-memory lists behind the court-code pickers and narrows them as the user searches.
 * The account and sequence lists copy rows from the exercise's chart into their own dataset, while
 * the item list loads its file whole and hides other years with a filter. Loading comes first,
 * because the filters return at once on a closed dataset. After that, the current row of the
 * filtered dataset is the pick, and the counts and picked codes are read from it.
 */
#include "listacontaskavo.h"

#include "relationships/tabelaskavo.h"

#include "core/data/basedados.h"
#include "core/helpers/general.h"
#include "platform/ui/dialogs.h"

#include <QSet>

namespace relationships {

using platform::data::Dataset;
using platform::data::FieldDef;
using platform::data::FieldType;
using platform::data::Value;

namespace {

QString texto(const Dataset &dataset, const char *campo)
{
    return dataset.fieldByName(QString::fromLatin1(campo)).asString();
}

QString mensagemPlanoAusente()
{
    const QChar cr = u'\r';
    return QStringLiteral("Plano de Contas não encontrado!!") + cr
        + QStringLiteral("Necessário importa-lo através do Menu \"Utilitários\" > \"ImportarXLS\".") + cr + cr
        + QStringLiteral("Obs.: A importação é feita através de um arquivo xls que contem os dados do plano de conta e "
                         "outras informações. Caso o exercicio não estiver presente, será necessário acessar o site do "
                         "tribunal e incluir as informações manualmente o xls para depois importa-lo.");
}

} // namespace

CourtAccountList::CourtAccountList(core::Tdm &central)
    : m_dm(central)
{
}

// A false result still leaves the dataset open with no rows, so the filter, the count and the
// picked code can be called afterwards. The same message serves a chart that did not open and one
// that opened without rows.
bool CourtAccountList::carrega()
{
    cdsXML.close();
    cdsXML.fieldDefs() = { FieldDef { QStringLiteral("ANO"), FieldType::String, 4 },
        FieldDef { QStringLiteral("CODIGO"), FieldType::String, 30 },
        FieldDef { QStringLiteral("DESCRICAO"), FieldType::String, 255 },
        FieldDef { QStringLiteral("TIPO"), FieldType::String, 1 },
        FieldDef { QStringLiteral("ATRIB"), FieldType::String, 1 },
        FieldDef { QStringLiteral("CODIGO_KAVO"), FieldType::String, 30 } };
    cdsXML.createDataset();
    platform::data::ClientDataSet plano(QStringLiteral("XML"));
    if (tabelaskavo::abre(plano, m_dm.ArqPlanoXML, m_dm.DMExercicio)) {
        // With rows in code order, duplicates are adjacent and the first one met supplies the
        // values kept for that code.
        plano.setIndexFieldNames(QStringLiteral("CODIGO"));
        QSet<QString> listados;
        for (plano.first(); !plano.eof(); plano.next()) {
            const QString codigo = texto(plano, "CODIGO");
            if (listados.contains(codigo))
                continue;
            listados.insert(codigo);
            cdsXML.appendRecord({ Value(texto(plano, "ANO")), Value(codigo), Value(texto(plano, "DESCRICAO")),
                Value(texto(plano, "TIPO")), Value(texto(plano, "ATRIB")), Value(QString(codigo).remove(u'.')) });
        }
    }
    // Turns the appended rows into the base data, so the list does not start with pending changes.
    cdsXML.mergeChangeLog();
    cdsXML.setIndexFieldNames(QStringLiteral("CODIGO"));
    cdsXML.first();
    if (!cdsXML.isEmpty())
        return true;
    platform::ui::Dialogs::current().information(QStringLiteral("Atenção"), mensagemPlanoAusente());
    return false;
}

void CourtAccountList::AplicaFiltroPlano()
{
    if (!cdsXML.active())
        return;
    const bool analiticas = CheckAnalitica;
    // Only a search made entirely of blanks is dropped. Otherwise, blanks around the text stay
    // part of the term.
    const QString pesquisa = edPesquisa.trimmed().isEmpty() ? QString() : edPesquisa.toUpper();
    cdsXML.setFiltered(false);
    cdsXML.setFilterPredicate([=](Dataset &linha) {
        if (analiticas && texto(linha, "TIPO") != u"1" && texto(linha, "ATRIB") != u"1")
            return false;
        return pesquisa.isEmpty() || texto(linha, "DESCRICAO").toUpper().contains(pesquisa)
            || texto(linha, "CODIGO").startsWith(pesquisa) || texto(linha, "CODIGO_KAVO").startsWith(pesquisa);
    });
    cdsXML.setFiltered(true);
    // Changing the filter can hide the current row, so the pick restarts at the first visible one.
    cdsXML.first();
}

QString CourtAccountList::contagem() const
{
    return QString::number(cdsXML.active() ? cdsXML.recordCount() : 0) + QStringLiteral(" Registro Encontrados");
}

QString CourtAccountList::codigoAtual() const
{
    return cdsXML.active() && !cdsXML.isEmpty() ? texto(cdsXML, "CODIGO") : QString();
}

CourtSequenceList::CourtSequenceList(core::Tdm &central)
    : m_dm(central)
{
}

// Unlike the account list, this one keeps repeated codes, because the pick is the row's SEQ and
// one account can appear with several funds.
bool CourtSequenceList::carrega()
{
    cdsXML.close();
    cdsXML.fieldDefs() = { FieldDef { QStringLiteral("ANO"), FieldType::String, 4 },
        FieldDef { QStringLiteral("CODIGO"), FieldType::String, 30 },
        FieldDef { QStringLiteral("DESCRICAO"), FieldType::String, 255 },
        FieldDef { QStringLiteral("DESCRCONTA"), FieldType::String, 255 },
        FieldDef { QStringLiteral("TIPO"), FieldType::String, 1 },
        FieldDef { QStringLiteral("FONCODIGO1"), FieldType::String, 4 },
        FieldDef { QStringLiteral("FONCODIGO2"), FieldType::String, 4 },
        FieldDef { QStringLiteral("FONTE"), FieldType::String, 10 },
        FieldDef { QStringLiteral("SEQ"), FieldType::Integer } };
    cdsXML.createDataset();
    platform::data::ClientDataSet plano(QStringLiteral("XML"));
    if (tabelaskavo::abre(plano, m_dm.ArqPlanoXML, m_dm.DMExercicio)) {
        for (plano.first(); !plano.eof(); plano.next()) {
            // Trimmed copies decide whether the row has a fund and build FONTE; the two part
            // columns keep the text as read.
            const QString primeira = texto(plano, "FONCODIGO1").trimmed();
            const QString segunda = texto(plano, "FONCODIGO2").trimmed();
            if (primeira.isEmpty() && segunda.isEmpty())
                continue;
            // Parts "1" and "500" give "1.500", and a second part alone gives "500". Two parts of
            // four characters and the dot make nine, within the ten that FONTE holds.
            const QString fonte = primeira.isEmpty() ? segunda
                : segunda.isEmpty()                  ? QString()
                                                     : primeira + u'.' + segunda;
            // SEQ is passed as a field value instead of text because its column is an integer.
            cdsXML.appendRecord(
                { Value(texto(plano, "ANO")), Value(texto(plano, "CODIGO")), Value(texto(plano, "DESCRICAO")),
                    Value(texto(plano, "DESCRCONTA")), Value(texto(plano, "TIPO")), Value(texto(plano, "FONCODIGO1")),
                    Value(texto(plano, "FONCODIGO2")), Value(fonte), plano.fieldValue(QStringLiteral("SEQ")) });
        }
    }
    cdsXML.mergeChangeLog();
    cdsXML.setIndexFieldNames(QStringLiteral("FONCODIGO1;FONCODIGO2"));
    cdsXML.first();
    if (!cdsXML.isEmpty())
        return true;
    platform::ui::Dialogs::current().information(QStringLiteral("Atenção"), mensagemPlanoAusente());
    return false;
}

void CourtSequenceList::AplicaFiltroSequencias()
{
    if (!cdsXML.active())
        return;
    const QString pesquisa = edPesquisa.trimmed().isEmpty() ? QString() : edPesquisa.toUpper();
    cdsXML.setFiltered(false);
    // Descriptions match anywhere, but fund and code only from their start: "500" finds the fund
    // "500" and not "1.500", unless a description holds it.
    cdsXML.setFilterPredicate([=](Dataset &linha) {
        return pesquisa.isEmpty() || texto(linha, "DESCRICAO").toUpper().contains(pesquisa)
            || texto(linha, "DESCRCONTA").toUpper().contains(pesquisa) || texto(linha, "FONTE").startsWith(pesquisa)
            || texto(linha, "CODIGO").startsWith(pesquisa);
    });
    cdsXML.setFiltered(true);
    cdsXML.first();
}

QString CourtSequenceList::contagem() const
{
    return QString::number(cdsXML.active() ? cdsXML.recordCount() : 0) + QStringLiteral(" Registro Encontrados");
}

int CourtSequenceList::sequenciaAtual() const
{
    // The -1 tells the caller that there is no row to pick, so it must be tested before the result
    // is used as a sequence.
    return cdsXML.active() && !cdsXML.isEmpty() ? cdsXML.fieldByName(QStringLiteral("SEQ")).asInteger() : -1;
}

// The caller owns the dataset and should use it only after a true result.
bool abreFontesKavo(core::Tdm &central, platform::data::ClientDataSet &fontes)
{
    if (tabelaskavo::abre(fontes, central.ArqFontRecXML, central.DMExercicio))
        return true;
    const QString quebra = core::RetornaQuebraLinha();
    platform::ui::Dialogs::current().information(QStringLiteral("ATENÇÃO"),
        QStringLiteral("Arquivo XML não encontrado, faça o Download do Módulo:") + quebra + quebra
            + QStringLiteral("Arquivos Auxiliares (Tabdef)") + quebra + quebra
            + QStringLiteral("Instale a Atualização "));
    return false;
}

CourtItemList::CourtItemList(core::Tdm &central, bool receita)
    : m_dm(central)
    , m_receita(receita)
{
}

// The revenue or expense choice is read here, so a later setReceita changes the printed title at
// once but the rows only after another load. The search at the end is required, since it is what
// limits the file to the exercise.
void CourtItemList::carrega()
{
    cdsXML.close();
    cdsXML.loadFromFile(tabelaskavo::caminho(m_receita ? m_dm.ArqEspRecXML : m_dm.ArqEspDesXML));
    pesquisa();
}

void CourtItemList::pesquisa()
{
    if (!cdsXML.active())
        return;
    const QString ano = m_dm.DMExercicio;
    const QString codigo = edPesquisa.trimmed().isEmpty() ? QString() : edPesquisa;
    const QString descricao = EdDescr.trimmed().isEmpty() ? QString() : EdDescr.toUpper();
    cdsXML.setFiltered(false);
    cdsXML.setFilterPredicate([=](Dataset &linha) {
        return texto(linha, "ANO") == ano && (codigo.isEmpty() || texto(linha, "CODIGO").contains(codigo))
            && (descricao.isEmpty() || texto(linha, "DESCRICAO").toUpper().contains(descricao));
    });
    cdsXML.setFiltered(true);
    cdsXML.first();
}

QString CourtItemList::contagem() const
{
    return QString::number(cdsXML.active() ? cdsXML.recordCount() : 0) + QStringLiteral(" Registro Encontrados");
}

QString CourtItemList::codigoAtual() const
{
    return cdsXML.active() && !cdsXML.isEmpty() ? texto(cdsXML, "CODIGO") : QString();
}

QString CourtItemList::tituloImpressao() const
{
    return m_receita ? QStringLiteral("TABELA DA ESPECIFICAÇÃO DA RECEITA  -  KAVO - QZ")
                     : QStringLiteral("TABELA DA ESPECIFICAÇÃO DA DESPESA  -  KAVO - QZ");
}

} // namespace relationships

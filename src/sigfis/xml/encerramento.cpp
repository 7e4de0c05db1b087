// The closing entries of the journal that period 13 requires.
#include "geradorxml.h"

#include "core/data/databasenumber.h"
#include "core/helpers/messages.h"
#include "platform/db/query.h"

using namespace Qt::StringLiterals;

namespace sigfis::xml {

// Returns true only when the journal has at least one closing entry overall and each entity
// selected below has its own. A failed check shows a warning and clears the result without
// returning, so one call reports every entity still to be closed.
bool GeradorXml::VerificaSeExisteEncerramento(const QString &AUnidadeGestora)
{
    platform::db::Query &consulta = *m_qrQuery;
    // Runs on the same query object as the entity list, so calling it discards whatever result set
    // is open there.
    const auto conta
        = [&consulta](const QString &sql, const QList<std::pair<QString, platform::data::Value>> &valores) {
              consulta.close();
              consulta.setSql(sql);
              for (const auto &[nome, valor] : valores)
                  consulta.paramByName(nome).value = valor;
              consulta.open();
              // A result without columns counts as zero, which the checks treat as no closing
              // entries.
              const qint64 quantidade = consulta.fieldCount() == 0 ? 0 : consulta.field(0).asLargeInt();
              consulta.close();
              return quantidade;
          };
    const QString finalizacao = u"SELECT COUNT(*) FROM CONDIA_KAVO C WHERE C.IE IN (33, 34)"_s;
    bool existe = true;
    if (conta(finalizacao + core::databaseFilter(m_dm, u"C"_s, u"AND"_s), {}) == 0) {
        core::ExibeMensagem(u"Não foram encontrados Lançamentos de Finalização!\n"
                            "Finalize o Diário antes de gerar a remessa 13."_s,
            platform::ui::MessageType::Warning);
        existe = false;
    }

    QString entidades = u"SELECT DISTINCT D.EMPRESA FROM DESDIS D"_s;
    QList<std::pair<QString, platform::data::Value>> valores;
    if (!AUnidadeGestora.trimmed().isEmpty()) {
        // This branch already has its WHERE, so the database filter is joined with AND; the branch
        // without a unit has none and passes WHERE instead.
        entidades += u" WHERE EXISTS (SELECT 1 FROM TABEMPRESA T WHERE T.DB = D.DB AND T.EMPRESA = D.EMPRESA AND "
                     "T.CODAUDESP = :UNIDADE)"_s
            + core::databaseFilter(m_dm, u"D"_s, u"AND"_s);
        valores.append({ u"UNIDADE"_s, platform::data::Value(AUnidadeGestora.trimmed()) });
    } else {
        entidades += core::databaseFilter(m_dm, u"D"_s, u"WHERE"_s);
    }
    consulta.close();
    consulta.setSql(entidades + u" ORDER BY D.EMPRESA"_s);
    for (const auto &[nome, valor] : valores)
        consulta.paramByName(nome).value = valor;
    consulta.open();
    // The codes are copied out before the loop because each count below reuses this query and
    // would end the iteration.
    QStringList lista;
    for (consulta.first(); !consulta.eof(); consulta.next())
        lista << consulta.field(0).asString();
    consulta.close();

    // With entities 1, 2 and 3 and entries only for 2, the user gets two warnings and the result
    // is false. An empty list leaves the result to the overall count alone.
    for (const QString &entidade : lista) {
        // Another database's entries of the same entity number do not close this one's journal.
        if (conta(finalizacao + u" AND C.UG = :UG"_s + core::databaseFilter(m_dm, u"C"_s, u"AND"_s),
                { { u"UG"_s, platform::data::Value(entidade) } })
            > 0)
            continue;
        core::ExibeMensagem(u"Não foram encontrados Lançamentos de Finalização para Entidade: "_s + entidade
                + u"\nUnidade Gestora: "_s + AUnidadeGestora + u".\nFinalize o Diário antes de gerar a remessa 13."_s,
            platform::ui::MessageType::Warning);
        existe = false;
    }
    return existe;
}

} // namespace sigfis::xml

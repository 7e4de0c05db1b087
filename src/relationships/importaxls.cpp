/*
 * Turns the sheets of the court's workbook into table files in a given folder. Both imports run
 * inside executa, which reads the workbook and turns failures into messages. Each import first
 * fills all its tables in memory through leTabela and only then passes them to gravaSaidas, so a
 * sheet that cannot be read leaves no file written. The progress, line and status callbacks are
 * optional and are tested before each call.
 */
#include "importaxls.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/helpers/conversion.h"
#include "core/helpers/general.h"
#include "core/helpers/messages.h"
#include "platform/data/clientdataset.h"
#include "platform/os/atomicfile.h"
#include "platform/os/errormessage.h"
#include "platform/sheet/workbook.h"
#include "relationships/tabelaskavo.h"

#include <QFileInfo>

#include <memory>
#include <stdexcept>
#include <vector>

namespace relationships {

using platform::data::ClientDataSet;
using platform::data::Value;
using platform::sheet::Worksheet;
using platform::ui::MessageType;

namespace {

// One table on its way to disk: the target path, the rows held in memory, and the status texts for
// the start of its reading and for the end of its saving.
struct Saida
{
    QString arquivo;
    std::unique_ptr<ClientDataSet> tabela;
    QString inicio;
    QString fim;
};

// Sheets are numbered from 1, so sheet 1 is at index 0. The reference points into the list, which
// executa keeps alive while the import body runs.
const Worksheet &folha(const QList<Worksheet> &folhas, int numero)
{
    if (numero > folhas.size())
        throw std::invalid_argument(
            QStringLiteral("A planilha não tem a aba %1, Importação Cancelada!!!").arg(numero).toStdString());
    return folhas.at(numero - 1);
}

Value inteiro(const QString &texto)
{
    // An empty cell becomes a null value, which stays distinct from zero.
    return texto.isEmpty() ? Value() : Value(core::parseInteger(texto));
}

std::unique_ptr<ClientDataSet> novaTabela(const platform::data::FieldDefs &campos)
{
    auto tabela = std::make_unique<ClientDataSet>();
    tabelaskavo::cria(*tabela, campos);
    return tabela;
}

} // namespace

CourtTableImporter::CourtTableImporter(core::Tdm &central)
    : m_dm(central)
{
}

// Finds the deepest filled group of an eight-digit code split as 1-1-2-2-2. For example 30000000
// is level 1, 33000000 is 2, 33900000 is 3, 33903000 is 4 and 33903001 is 5; a code of zeros alone
// matches no level.
QString CourtTableImporter::nivelDespesa(const QString &codigo)
{
    const auto zeros = [&](int inicio, int tamanho) { return codigo.mid(inicio, tamanho) == QString(tamanho, u'0'); };
    if (codigo.mid(0, 1) != u"0" && zeros(1, 7))
        return QStringLiteral("1");
    // The order of the tests matters: 30000000 would pass this one too, since 30 is not 00, but
    // level 1 has already returned.
    if (codigo.mid(0, 2) != u"00" && zeros(2, 6))
        return QStringLiteral("2");
    if (codigo.mid(2, 2) != u"00" && zeros(4, 4))
        return QStringLiteral("3");
    if (codigo.mid(4, 2) != u"00" && zeros(6, 2))
        return QStringLiteral("4");
    if (codigo.mid(6, 2) != u"00")
        return QStringLiteral("5");
    // "-1" in a one-character field.
    return QStringLiteral("-");
}

void CourtTableImporter::leTabela(ClientDataSet &tabela, const Worksheet &folha, int primeira, const Linha &linha)
{
    const int total = folha.rowCount();
    if (mostraProgresso)
        mostraProgresso(0, total + 1);
    for (int numero = primeira; numero <= total + 1; ++numero) {
        // The first row with a blank first cell ends the table, so rows below a gap are not read.
        if (folha.cell(numero, 1).trimmed().isEmpty()) {
            if (mostraLinha)
                mostraLinha(QString());
            break;
        }
        tabela.append();
        try {
            linha(tabela, folha, numero);
            tabela.post();
        } catch (...) {
            // Drops the half-filled row before the error goes on to executa, which shows the
            // message.
            tabela.cancel();
            throw;
        }
        // Each table read through here needs a DESCRICAO field, as its text is what the progress
        // display shows.
        if (mostraLinha)
            mostraLinha(tabela.fieldByName(QStringLiteral("DESCRICAO")).asString());
        // Counts data rows rather than sheet rows: when reading starts at row 2, that row is
        // reported as 1.
        if (mostraProgresso)
            mostraProgresso(numero - primeira + 1, total + 1);
    }
}

// Returns true only when the workbook was read and the body finished without an exception; each
// failure handled here shows its own message and returns false.
bool CourtTableImporter::executa(const QString &planilha, const std::function<void(const QList<Worksheet> &)> &corpo)
{
    if (!QFileInfo::exists(planilha)) {
        core::ExibeMensagem(
            QStringLiteral("Arquivo Não Localizado, Importação Cancelada!!!"), MessageType::Information);
        return false;
    }
    QList<Worksheet> folhas;
    try {
        folhas = platform::sheet::readWorkbook(planilha);
    } catch (const platform::sheet::WorkbookError &erro) {
        platform::ui::Dialogs::current().error(QString(),
            QStringLiteral("Não foi possível ler a planilha (.xls ou .xlsx), Importação Cancelada!!!"), erro.message());
        return false;
    }
    // The std::exception handler must stay last: it would also catch invalid_argument and replace
    // its specific text with the general one.
    try {
        corpo(folhas);
    } catch (const platform::os::FileWriteError &erro) {
        platform::ui::Dialogs::current().error(QString(), erro.message());
        return false;
    } catch (const std::invalid_argument &erro) {
        // Our own words: a sheet the workbook lacks, a cell that is not a number.
        platform::ui::Dialogs::current().error(QString(), platform::os::errorMessage(erro));
        return false;
    } catch (const std::exception &erro) {
        platform::ui::Dialogs::current().error(QString(),
            QStringLiteral("Não foi possível gerar as tabelas, Importação Cancelada!!!"),
            platform::os::errorMessage(erro));
        return false;
    }
    core::ExibeMensagem(QStringLiteral("Arquivos Gerados Com Sucesso!"), MessageType::Information);
    if (mostraStatus)
        mostraStatus(QString());
    return true;
}

namespace {

// Writes the tables read, each in one operation, in the run's order.
void gravaSaidas(std::vector<Saida> &saidas, const std::function<void(const QString &)> &mostraStatus)
{
    for (Saida &saida : saidas) {
        // Merges the appended rows before saving, so they are stored as plain data and not as a
        // log of inserts.
        saida.tabela->mergeChangeLog();
        // A write that fails ends the loop through its exception, while the files saved before it
        // remain on disk.
        saida.tabela->saveToFile(saida.arquivo);
        if (mostraStatus)
            mostraStatus(saida.fim);
    }
}

} // namespace

bool CourtTableImporter::gera2024(const QString &planilha, const QString &pasta, bool despesa)
{
    return executa(planilha, [&](const QList<Worksheet> &folhas) {
        if (!despesa)
            return;
        std::vector<Saida> saidas;
        // The folder and file name are simply concatenated, so the separator must already be part
        // of one of them.
        saidas.push_back({ pasta + tabelaskavo::DespesaNivelada, novaTabela(tabelaskavo::camposDespesaNivelada()),
            QStringLiteral("Inicio da ESPECIFICAÇÃO DA DESPESAS"),
            QStringLiteral("Fim da ESPECIFICAÇÃO DA DESPESAS ") });
        if (mostraStatus)
            mostraStatus(saidas.back().inicio);
        // The year comes from the current exercise, not from the sheet; the sheet's own third
        // column goes to ANO_KAVO.
        const QString ano = m_dm.CadCli->Exercicio();
        // This layout is read from row 1, whereas the one used up to 2023 starts at row 2.
        leTabela(*saidas.back().tabela, folha(folhas, 1), 1, [&](ClientDataSet &t, const Worksheet &f, int n) {
            const QString codigo = f.cell(n, 1);
            t.fieldByName(QStringLiteral("ANO")).setAsString(ano);
            t.fieldByName(QStringLiteral("ANO_KAVO")).setAsString(f.cell(n, 3));
            t.fieldByName(QStringLiteral("CODIGO")).setAsString(codigo);
            t.fieldByName(QStringLiteral("DESCRICAO")).setAsString(f.cell(n, 2));
            t.fieldByName(QStringLiteral("DESCR_NIVEL")).setAsString(f.cell(n, 4).toUpper());
            // The level is worked out from the code; the sheet's own wording for it is kept
            // separately in DESCR_NIVEL.
            t.fieldByName(QStringLiteral("NIVEL")).setAsString(nivelDespesa(codigo));
        });
        gravaSaidas(saidas, mostraStatus);
    });
}

bool CourtTableImporter::geraAte2023(const QString &planilha, const QString &pasta, const Tabelas &tabelas)
{
    return executa(planilha, [&](const QList<Worksheet> &folhas) {
        std::vector<Saida> saidas;
        // The revenue and expense sheets share the same columns, so one reader serves both and
        // only the sheet number, file and status texts change.
        const auto especificacao = [&](int aba, const QString &arquivo, const QString &inicio, const QString &fim) {
            saidas.push_back({ pasta + arquivo, novaTabela(tabelaskavo::camposEspecificacao()), inicio, fim });
            if (mostraStatus)
                mostraStatus(inicio);
            leTabela(*saidas.back().tabela, folha(folhas, aba), 2, [](ClientDataSet &t, const Worksheet &f, int n) {
                t.fieldByName(QStringLiteral("ANO")).setAsString(f.cell(n, 1));
                t.fieldByName(QStringLiteral("CODIGO")).setAsString(f.cell(n, 2));
                t.fieldByName(QStringLiteral("DESCRICAO")).setAsString(f.cell(n, 3));
                // Only the first letter is kept, in upper case, so a cell with the word sintética
                // is stored as S.
                t.fieldByName(QStringLiteral("TIPO")).setAsString(f.cell(n, 4).left(1).toUpper());
            });
        };
        if (tabelas.receita)
            especificacao(1, m_dm.ArqEspRecXML, QStringLiteral("Inicio da ESPECIFICAÇÃO DA RECEITA"),
                QStringLiteral("Fim da ESPECIFICAÇÃO DA RECEITA"));
        if (tabelas.despesa)
            especificacao(2, m_dm.ArqEspDesXML, QStringLiteral("Inicio da ESPECIFICAÇÃO DA DESPESAS"),
                QStringLiteral("Fim da ESPECIFICAÇÃO DA DESPESAS "));
        if (tabelas.fonte) {
            saidas.push_back({ pasta + m_dm.ArqFontRecXML, novaTabela(tabelaskavo::camposFonteRecurso()),
                QStringLiteral("Inicio do FONTE DE RECURSO"), QStringLiteral("Fim do FONTE DE RECURSO ") });
            if (mostraStatus)
                mostraStatus(saidas.back().inicio);
            leTabela(*saidas.back().tabela, folha(folhas, 3), 2, [](ClientDataSet &t, const Worksheet &f, int n) {
                t.fieldByName(QStringLiteral("ANO")).setAsString(f.cell(n, 1));
                t.fieldByName(QStringLiteral("CODIGO")).setAsString(f.cell(n, 2));
                t.fieldByName(QStringLiteral("DESCRICAO")).setAsString(f.cell(n, 3));
            });
        }
        if (tabelas.plano) {
            saidas.push_back({ pasta + m_dm.ArqPlanoXML, novaTabela(tabelaskavo::camposPlanoContas()),
                QStringLiteral("Inicio do PLANO DE CONTAS"), QStringLiteral("Fim do PLANO DE CONTAS") });
            if (mostraStatus)
                mostraStatus(saidas.back().inicio);
            // This reference stays valid when the next push_back moves the vector's elements,
            // because the table itself lives on the heap behind a unique_ptr.
            ClientDataSet &plano = *saidas.back().tabela;
            leTabela(plano, folha(folhas, 4), 2, [](ClientDataSet &t, const Worksheet &f, int n) {
                t.fieldByName(QStringLiteral("ANO")).setAsString(f.cell(n, 1));
                t.fieldByName(QStringLiteral("CODIGO")).setAsString(f.cell(n, 2));
                t.fieldByName(QStringLiteral("DESCRICAO")).setAsString(f.cell(n, 3));
                t.fieldByName(QStringLiteral("SEQ")).setValue(inteiro(f.cell(n, 4)));
                const QString atributo = f.cell(n, 5);
                // N is stored as 0 and S as 1; a blank cell stays null and other text is read as
                // an integer. The comparison is exact, so a lower-case letter is not recognised as
                // N or S.
                t.fieldByName(QStringLiteral("ATRIB"))
                    .setValue(atributo == u"N" ? Value(0)
                            : atributo == u"S" ? Value(1)
                                               : inteiro(atributo));
                const QString fonte = core::ExtraiDigitos(f.cell(n, 6));
                // Four digits are two sources: 0102 gives 01 and 02 with IMPOSTOS false. A single
                // source such as 01 leaves FONCODIGO1 empty, goes to FONCODIGO2 and sets IMPOSTOS.
                // Without digits both codes are empty and IMPOSTOS is false.
                const bool dupla = fonte.size() == 4;
                t.fieldByName(QStringLiteral("FONCODIGO1")).setAsString(dupla ? fonte.left(2) : QString());
                t.fieldByName(QStringLiteral("FONCODIGO2")).setAsString(dupla ? fonte.mid(2, 2) : fonte.left(2));
                t.fieldByName(QStringLiteral("IMPOSTOS")).setAsBoolean(!dupla && !fonte.trimmed().isEmpty());
                t.fieldByName(QStringLiteral("DESCRCONTA")).setAsString(f.cell(n, 7));
                const QString tipo = f.cell(n, 8).trimmed();
                // A blank type is stored as 1; otherwise the cell's first character is kept in
                // upper case.
                t.fieldByName(QStringLiteral("TIPO"))
                    .setAsString(tipo.isEmpty() ? QStringLiteral("1") : f.cell(n, 8).left(1).toUpper());
            });
            saidas.push_back({ pasta + m_dm.ArqConfPlanoXML, novaTabela(tabelaskavo::camposConfigPlano()),
                QStringLiteral("Inicio do CONFIG PLANO DE CONTAS"), QStringLiteral("Fim do CONFIG PLANO DE CONTAS") });
            if (mostraStatus)
                mostraStatus(saidas.back().inicio);
            // Works from the plan rows in memory, so it has to come after the plan sheet has been
            // read.
            relacionamentoDoPlano(plano, *saidas.back().tabela);
        }
        // Saving waits until all the chosen tables are complete.
        gravaSaidas(saidas, mostraStatus);
    });
}

// Derives one configuration row from each plan row, moving the plan's cursor from its first record
// to the end.
void CourtTableImporter::relacionamentoDoPlano(ClientDataSet &plano, ClientDataSet &config)
{
    if (mostraProgresso)
        mostraProgresso(0, plano.recordCount() + 1);
    int feitos = 0;
    for (plano.first(); !plano.eof(); plano.next()) {
        const QString titulo = plano.fieldByName(QStringLiteral("DESCRICAO")).asString();
        // The values are positional and must follow the field order of camposConfigPlano. The code
        // is reduced to its digits, the third field is left null, and a null ATRIB stays null
        // instead of becoming text.
        config.appendRecord(
            { Value(core::RemoveEspacos(core::ExtraiDigitos(plano.fieldByName(QStringLiteral("CODIGO")).asString()))),
                Value(titulo), Value(), plano.fieldValue(QStringLiteral("TIPO")),
                plano.fieldByName(QStringLiteral("ATRIB")).isNull()
                    ? Value()
                    : Value(plano.fieldByName(QStringLiteral("ATRIB")).asString()) });
        if (mostraLinha)
            mostraLinha(titulo);
        if (mostraProgresso)
            mostraProgresso(++feitos, plano.recordCount() + 1);
    }
}

} // namespace relationships

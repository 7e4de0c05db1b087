/*
 * Tests TemplateWorkbook, which fills cells of an existing .xlsx and saves it in place, and
 * convertToXlsx, which turns an old .xls into one. The templates are built by hand from XML parts,
 * zipped by gravaZip, then opened, changed and saved through the class. entradas, entrada and
 * celulas read the result back without the class under test, so that the tests can compare bytes
 * and cells independently. Refused writes, full disks and files that are no workbook must raise
 * WorkbookError and leave the template as it was. Tests that need LibreOffice or a mounted file
 * system are skipped where these are not available.
 */
#include "failingdevice.h"
#include "platform/sheet/conversion.h"
#include "platform/sheet/templateworkbook.h"
#include "qtprinters.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>

#include <gtest/gtest.h>
#include <quazip.h>
#include <quazipfile.h>

using platform::sheet::CellValue;
using platform::sheet::TemplateWorkbook;
using platform::sheet::WorkbookError;

namespace {

// The tests compare some parts byte for byte, so the CR LF after the declaration belongs to the
// expected text as well.
const char *const cabecalhoXml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
const char *const mainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// A court-like template: a cover sheet whose formula totals the data sheet, the data sheet active, a header row in
// shared strings, a money column format, a text row format, a formula in the data rows and a calculation chain.
QList<std::pair<QString, QByteArray>> partesModelo(const QByteArray &dados)
{
    // A QByteArray is needed at the left of the additions below, since two C strings cannot be
    // joined with +.
    const QByteArray xml(cabecalhoXml);
    // Cells refer to these parts by position. In cellXfs, style 1 is the money format, 2 is text
    // and 3 is bold; in the shared strings, 0 to 3 are Fonte, Tipo, Saldo and antiga. activeTab
    // counts from 0, so 1 is the sheet Inciso I. The two sheet targets differ on purpose of
    // coverage: sheet1 is given relative to xl, sheet2 as an absolute path in the package.
    return {
        { QStringLiteral("[Content_Types].xml"),
            xml
                + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                  "<Default Extension=\"rels\" "
                  "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                  "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                  "<Override PartName=\"/xl/workbook.xml\" "
                  "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
                  "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
                  "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
                  "<Override PartName=\"/xl/worksheets/sheet2.xml\" "
                  "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
                  "<Override PartName=\"/xl/styles.xml\" "
                  "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
                  "<Override PartName=\"/xl/sharedStrings.xml\" "
                  "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>"
                  "<Override PartName=\"/xl/calcChain.xml\" "
                  "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml\"/>"
                  "</Types>" },
        { QStringLiteral("_rels/.rels"),
            xml
                + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                  "<Relationship Id=\"rId1\" "
                  "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                  "Target=\"xl/workbook.xml\"/></Relationships>" },
        { QStringLiteral("xl/workbook.xml"),
            xml + "<workbook xmlns=\"" + mainNs
                + "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                  "<bookViews><workbookView activeTab=\"1\"/></bookViews><sheets>"
                  "<sheet name=\"Capa\" sheetId=\"1\" r:id=\"rId1\"/><sheet name=\"Inciso I\" sheetId=\"2\" "
                  "r:id=\"rId2\"/></sheets><calcPr calcId=\"191029\"/></workbook>" },
        { QStringLiteral("xl/_rels/workbook.xml.rels"),
            xml
                + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                  "<Relationship Id=\"rId1\" "
                  "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                  "Target=\"worksheets/sheet1.xml\"/>"
                  "<Relationship Id=\"rId2\" "
                  "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                  "Target=\"/xl/worksheets/sheet2.xml\"/>"
                  "<Relationship Id=\"rId3\" "
                  "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
                  "Target=\"styles.xml\"/>"
                  "<Relationship Id=\"rId4\" "
                  "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
                  "Target=\"sharedStrings.xml\"/>"
                  "<Relationship Id=\"rId5\" "
                  "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain\" "
                  "Target=\"calcChain.xml\"/></Relationships>" },
        { QStringLiteral("xl/styles.xml"),
            xml + "<styleSheet xmlns=\"" + mainNs
                + "\"><numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"#,##0.00\"/></numFmts>"
                  "<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font>"
                  "<font><b/><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
                  "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
                  "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
                  "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
                  "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
                  "borderId=\"0\"/></cellStyleXfs>"
                  "<cellXfs count=\"4\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
                  "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
                  "<xf numFmtId=\"49\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
                  "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/></cellXfs>"
                  "</styleSheet>" },
        { QStringLiteral("xl/sharedStrings.xml"),
            xml + "<sst xmlns=\"" + mainNs
                + "\" count=\"4\" uniqueCount=\"4\"><si><t>Fonte</t></si><si><t>Tipo</t></si><si><t>Saldo</t></si>"
                  "<si><t>antiga</t></si></sst>" },
        { QStringLiteral("xl/worksheets/sheet1.xml"),
            xml + "<worksheet xmlns=\"" + mainNs
                + "\"><sheetData><row r=\"1\"><c r=\"A1\" s=\"1\"><f>SUM('Inciso I'!C2:C3)</f><v>30</v></c></row>"
                  "</sheetData></worksheet>" },
        { QStringLiteral("xl/worksheets/sheet2.xml"), dados },
        { QStringLiteral("xl/calcChain.xml"),
            xml + "<calcChain xmlns=\"" + mainNs + "\"><c r=\"A1\" i=\"1\"/><c r=\"C3\" i=\"2\"/></calcChain>" },
    };
}

// The data sheet: the header in bold, the money column C formatted, row 4 formatted as text, row 5 empty, the
// row-3 formula doubling C2.
const QByteArray folhaDados = QByteArray(cabecalhoXml) + "<worksheet xmlns=\"" + mainNs
    + "\"><dimension ref=\"A1:C5\"/><cols><col min=\"3\" max=\"3\" width=\"14\" style=\"1\" customWidth=\"1\"/></cols>"
      "<sheetData>\r\n"
      "<row r=\"1\" spans=\"1:3\"><c r=\"A1\" s=\"3\" t=\"s\"><v>0</v></c><c r=\"B1\" s=\"3\" t=\"s\"><v>1</v></c>"
      "<c r=\"C1\" s=\"3\" t=\"s\"><v>2</v></c></row>\r\n"
      "<row r=\"2\" spans=\"1:3\"><c r=\"A2\" s=\"2\" t=\"s\"><v>3</v></c><c r=\"B2\" s=\"2\"><v>7</v></c>"
      "<c r=\"C2\" s=\"1\"><v>10</v></c></row>\r\n"
      "<row r=\"3\" spans=\"1:3\"><c r=\"C3\" s=\"1\"><f>C2*2</f><v>20</v></c></row>\r\n"
      "<row r=\"4\" s=\"2\" customFormat=\"1\"/>\r\n"
      "<row r=\"5\"><c r=\"A5\" s=\"2\"/></row>\r\n"
      "</sheetData><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
      "footer=\"0.3\"/></worksheet>";

// Writes the parts in list order. The function returns void because ASSERT_TRUE needs that, and a
// failed assertion ends just this helper: the calling test goes on.
void gravaZip(const QString &arquivo, const QList<std::pair<QString, QByteArray>> &partes)
{
    QuaZip zip(arquivo);
    ASSERT_TRUE(zip.open(QuaZip::mdCreate));
    for (const auto &[nome, conteudo] : partes) {
        QuaZipFile parte(&zip);
        ASSERT_TRUE(parte.open(QIODevice::WriteOnly, QuaZipNewInfo(nome)));
        parte.write(conteudo);
        // The entry has to be closed before the next one is opened, as the archive writes one
        // entry at a time.
        parte.close();
    }
    zip.close();
}

// Every entry of the file: name -> content, in the zip's order.
QList<std::pair<QString, QByteArray>> entradas(const QString &arquivo)
{
    QList<std::pair<QString, QByteArray>> lista;
    QuaZip zip(arquivo);
    if (!zip.open(QuaZip::mdUnzip))
        return lista;
    // goToFirstFile gives false for an archive without entries, so the body is then skipped. The
    // QuaZipFile of a round is destroyed before goToNextFile moves on, which closes the entry in
    // time.
    for (bool mais = zip.goToFirstFile(); mais; mais = zip.goToNextFile()) {
        QuaZipFile parte(&zip);
        parte.open(QIODevice::ReadOnly);
        lista.append({ zip.getCurrentFileName(), parte.readAll() });
    }
    return lista;
}

// Gives the content of the first entry with that name, or empty bytes if there is none, so that a
// lost part shows up as a failed comparison in the test. The whole archive is read again at each
// call, so the result reflects the file as it is now.
QByteArray entrada(const QString &arquivo, const QString &nome)
{
    for (const auto &[n, conteudo] : entradas(arquivo)) {
        if (n == nome)
            return conteudo;
    }
    return {};
}

// Every cell of the sheet part as "REF s=STYLE t=TYPE f=FORMULA v=VALUE", in document order.
QStringList celulas(const QByteArray &folha)
{
    QStringList lista;
    QXmlStreamReader leitor(folha);
    QString atual;
    while (!leitor.atEnd()) {
        leitor.readNext();
        // name() leaves out the namespace prefix, so x:c in a prefixed sheet is matched as well.
        if (leitor.isStartElement() && leitor.name() == u"c") {
            const QXmlStreamAttributes a = leitor.attributes();
            // An attribute that is absent gives an empty text but keeps its label: a number cell
            // without a style reads "A1 s= t= v=1".
            atual = QStringLiteral("%1 s=%2 t=%3")
                        .arg(a.value(QLatin1String("r")), a.value(QLatin1String("s")), a.value(QLatin1String("t")));
        } else if (leitor.isStartElement()
            && (leitor.name() == u"f" || leitor.name() == u"v" || leitor.name() == u"t")) {
            const QString nome = leitor.name().toString();
            // readElementText moves the reader on to the end tag of the element. The text of an
            // inline string is labelled t like the type, so such a cell reads "A2 s=2 t=inlineStr
            // t=a", the type first and the text after it.
            atual += u' ' + nome + u'=' + leitor.readElementText();
        } else if (leitor.isEndElement() && leitor.name() == u"c") {
            // Added at the end tag, so that a cell without children, such as a styled empty one,
            // is listed too.
            lista << atual;
        }
    }
    // A malformed part ends the loop early with a partial list, so the error is reported here
    // besides the list mismatch that follows.
    EXPECT_FALSE(leitor.hasError()) << leitor.errorString().toStdString();
    return lista;
}

// Gives a test its own folder with a freshly written copy of the template. googletest creates a
// new fixture object for each test, so a test may overwrite, lock or spoil the file without
// affecting the others.
class TemplateWorkbookTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        gravaZip(modelo, partesModelo(folhaDados));
    }
    // The raw bytes of the template file, for checking that a refused save did not touch it. A
    // file that cannot be opened gives empty bytes.
    QByteArray bytes() const
    {
        QFile arquivo(modelo);
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
    }

    // Must stay before modelo: members are initialised in the order of declaration, and the path
    // of modelo is taken from this folder.
    QTemporaryDir pasta;
    const QString modelo = pasta.filePath(QStringLiteral("Inciso I.xlsx"));
};

} // namespace

TEST_F(TemplateWorkbookTest, ValuesOfTheActiveSheet)
{
    TemplateWorkbook planilha(modelo);
    EXPECT_EQ(planilha.activeSheetName(), QStringLiteral("Inciso I"));
    // C1 holds the index 2 into the shared strings, which is resolved to the text Saldo.
    EXPECT_EQ(planilha.value(1, 3), CellValue::text(QStringLiteral("Saldo")));
    // The cell holds 7: numbers are compared by value, not by how they are written.
    EXPECT_EQ(planilha.value(2, 2), CellValue::number(QStringLiteral("7.00")));
    // A formula cell is read through its saved result, 20 here, so it counts as a number.
    EXPECT_EQ(planilha.value(3, 3).kind(), CellValue::Kind::Number);
    // A5 exists with a style but no value, and row 9 does not exist at all; both read as the empty
    // value.
    EXPECT_EQ(planilha.value(5, 1), CellValue());
    EXPECT_EQ(planilha.value(9, 9), CellValue());
    // A number and a text are different even when they look the same.
    EXPECT_FALSE(planilha.value(2, 2) == CellValue::text(QStringLiteral("7")));
}

TEST_F(TemplateWorkbookTest, TheFirstSheetCanBeChosenOverTheActiveOne)
{
    TemplateWorkbook planilha(modelo, TemplateWorkbook::Sheet::First);
    EXPECT_EQ(planilha.activeSheetName(), QStringLiteral("Capa"));
    // The cover has a formula in A1 with a saved result, which the data sheet, with a text in A1,
    // could not give.
    EXPECT_EQ(planilha.value(1, 1).kind(), CellValue::Kind::Number);
    // A2 is used because both sheets can be asked for it: the cover has no row 2 yet, while the
    // data sheet has "antiga" there.
    planilha.setValue(2, 1, CellValue::text(QStringLiteral("na capa")));
    planilha.save();
    EXPECT_EQ(TemplateWorkbook(modelo, TemplateWorkbook::Sheet::First).value(2, 1),
        CellValue::text(QStringLiteral("na capa")));
    // Opened without a choice, the workbook still starts at the data sheet and its A2 is
    // unchanged, so the write went to the cover alone and saving did not move the active tab.
    EXPECT_EQ(TemplateWorkbook(modelo).value(2, 1), CellValue::text(QStringLiteral("antiga")));
}

TEST_F(TemplateWorkbookTest, FilledCellsKeepTheirFormatsAndEverythingElseStaysAsItWas)
{
    // Taken before the template is opened, as the reference for the order, names and contents of
    // the entries.
    const QList<std::pair<QString, QByteArray>> antes = entradas(modelo);
    {
        TemplateWorkbook planilha(modelo);
        EXPECT_TRUE(planilha.setValue(2, 1, CellValue::text(QStringLiteral("1500 & <outros>"))));
        // setValue tells whether the value changed. B2 already holds 7, so this write gives false.
        EXPECT_FALSE(planilha.setValue(2, 2, CellValue::number(QStringLiteral("7"))));
        EXPECT_TRUE(planilha.setValue(2, 3, CellValue::number(QStringLiteral("1234.56"))));
        // Row 4 has no cells but carries style 2 itself, so the new B4 must take the style of the
        // row. The leading spaces must be kept.
        EXPECT_TRUE(planilha.setValue(4, 2, CellValue::text(QStringLiteral("  2"))));
        // C4 lies in the money column, style 1, and in row 4, style 2. The list below expects 2:
        // the row's style goes before the column's.
        EXPECT_TRUE(planilha.setValue(4, 3, CellValue::number(QStringLiteral("-0.5"))));
        // A5 is present but empty; it is filled in place and keeps its own style 2.
        EXPECT_TRUE(planilha.setValue(5, 1, CellValue::text(QStringLiteral("1"))));
        // Row 5 has no style of its own, so B5 gets none: the style of the neighbour A5 does not
        // spread.
        EXPECT_TRUE(planilha.setValue(5, 2, CellValue::text(QStringLiteral("linha\r\nnova"))));
        // Row 7 does not exist and D lies outside the saved dimension, so this adds a row and
        // stretches the range.
        EXPECT_TRUE(planilha.setValue(7, 4, CellValue::number(QStringLiteral("3"))));
        // The comparison sees the value set just before, not what the file holds: 3.0 equals the
        // pending 3.
        EXPECT_FALSE(planilha.setValue(7, 4, CellValue::number(QStringLiteral("3.0"))));
        planilha.save();
    }
    const QList<std::pair<QString, QByteArray>> depois = entradas(modelo);
    ASSERT_EQ(depois.size(), antes.size());
    for (int i = 0; i < antes.size(); ++i) {
        EXPECT_EQ(depois.at(i).first, antes.at(i).first);
        // Sheets and workbook.xml are the parts a save may change, and they are checked one by one
        // below. The shared strings must stay as they were because new texts are written inline,
        // and styles because cells reuse existing style numbers.
        if (!antes.at(i).first.startsWith(u"xl/worksheets/sheet") && antes.at(i).first != u"xl/workbook.xml") {
            EXPECT_EQ(depois.at(i).second, antes.at(i).second) << antes.at(i).first.toStdString();
        }
    }
    // The formulas of both sheets lose their saved results, and the workbook asks for a full calculation when
    // opened, so the cover's total is not the saved one.
    EXPECT_EQ(entrada(modelo, QStringLiteral("xl/worksheets/sheet1.xml")),
        QByteArray(cabecalhoXml) + "<worksheet xmlns=\"" + mainNs
            + "\"><sheetData><row r=\"1\"><c r=\"A1\" s=\"1\"><f>SUM('Inciso I'!C2:C3)</f></c></row>"
              "</sheetData></worksheet>");
    // A copy of the old workbook part, since replace below changes it in place.
    QByteArray livro;
    for (const auto &[nome, conteudo] : antes) {
        if (nome == u"xl/workbook.xml")
            livro = conteudo;
    }
    // The attribute is added to the existing calcPr and the rest of the part stays byte for byte.
    EXPECT_EQ(entrada(modelo, QStringLiteral("xl/workbook.xml")),
        livro.replace("<calcPr calcId=\"191029\"/>", "<calcPr fullCalcOnLoad=\"1\" calcId=\"191029\"/>"));
    const QByteArray folha = entrada(modelo, QStringLiteral("xl/worksheets/sheet2.xml"));
    // Untouched header cells keep their shared string numbers, while A2 changes from a shared to
    // an inline string. C3 keeps its formula and loses its saved 20. In B5 the CR survives the
    // parser, which would turn a bare CR LF into LF, so it must have been written as a character
    // reference.
    EXPECT_EQ(celulas(folha),
        (QStringList { "A1 s=3 t=s v=0", "B1 s=3 t=s v=1", "C1 s=3 t=s v=2", "A2 s=2 t=inlineStr t=1500 & <outros>",
            "B2 s=2 t= v=7", "C2 s=1 t= v=1234.56", "C3 s=1 t= f=C2*2", "B4 s=2 t=inlineStr t=  2", "C4 s=2 t= v=-0.5",
            "A5 s=2 t=inlineStr t=1", "B5 s= t=inlineStr t=linha\r\nnova", "D7 s= t= v=3" }));
    // The old range was A1:C5; the cell in D7 extends it by one column and two rows.
    EXPECT_TRUE(folha.contains("<dimension ref=\"A1:D7\"/>"));
    // What follows the rows is carried over, still directly behind sheetData.
    EXPECT_TRUE(folha.contains("</sheetData><pageMargins left=\"0.7\""));

    // The project's reader sees the values, and the patched template opens again.
    const QList<platform::sheet::Worksheet> folhas = platform::sheet::readWorkbook(modelo);
    // Sheets are listed in workbook order, so index 1 is Inciso I.
    EXPECT_EQ(folhas.at(1).cell(2, 1), QStringLiteral("1500 & <outros>"));
    EXPECT_EQ(folhas.at(1).cell(2, 3), QStringLiteral("1234,56"));
    EXPECT_EQ(folhas.at(1).cell(7, 4), QStringLiteral("3"));
    EXPECT_EQ(TemplateWorkbook(modelo).value(5, 2), CellValue::text(QStringLiteral("linha\r\nnova")));
}

TEST_F(TemplateWorkbookTest, AFormulaCellIsKeptAndItsWriteRefused)
{
    TemplateWorkbook planilha(modelo);
    // C3 holds a formula; overwriting it would break the totals that depend on it, so the write
    // throws instead.
    EXPECT_THROW(planilha.setValue(3, 3, CellValue::number(QStringLiteral("1"))), WorkbookError);
    // Rows and columns count from 1.
    EXPECT_THROW(planilha.setValue(0, 1, CellValue::number(QStringLiteral("1"))), WorkbookError);
    // One past XFD, the last column of an .xlsx sheet, which is number 16384.
    EXPECT_THROW(planilha.setValue(1, 16385, CellValue::number(QStringLiteral("1"))), WorkbookError);
    EXPECT_THROW(CellValue::number(QStringLiteral("1,5")), WorkbookError);
    planilha.save();
    // Saving after the refused writes keeps the formula. The exact match, with no v at the end,
    // also shows that the saved result is dropped even though no cell was changed.
    EXPECT_TRUE(celulas(entrada(modelo, QStringLiteral("xl/worksheets/sheet2.xml"))).contains("C3 s=1 t= f=C2*2"));
}

// Sheets in their other valid forms: a prefixed namespace, rows and cells without references, empty elements.
TEST(TemplateWorkbook, CellsLandInPlaceWhateverTheSheetsXmlForm)
{
    // nome labels the case in failure messages, dados is the whole data sheet part and esperado
    // the list celulas must give after the three writes.
    struct Caso
    {
        const char *nome;
        QByteArray dados;
        QStringList esperado;
    };
    const QByteArray ns = QByteArray("xmlns:x=\"") + mainNs + "\"";
    // The same three writes, A2, B2 and C3, are made in each case. In "prefixed" A2 has to go in
    // before the existing B2, and B2 keeps its style 1. In "implicit references" position alone
    // decides: the first row is 1 with cells A1 and B1, the second is 2, so its 5 is in A2 and
    // gets replaced by a. The other cells must come out with references too.
    const QList<Caso> casos {
        { "prefixed",
            QByteArray(cabecalhoXml) + "<x:worksheet " + ns
                + "><x:sheetData><x:row r=\"2\"><x:c r=\"B2\" s=\"1\"><x:v>1</x:v></x:c></x:row></x:sheetData>"
                  "</x:worksheet>",
            { "A2 s= t=inlineStr t=a", "B2 s=1 t= v=2", "C3 s= t= v=3" } },
        { "implicit references",
            QByteArray(cabecalhoXml) + "<worksheet xmlns=\"" + mainNs
                + "\"><sheetData><row><c><v>1</v></c><c t=\"s\"><v>0</v></c></row><row><c><v>5</v></c></row>"
                  "</sheetData></worksheet>",
            { "A1 s= t= v=1", "B1 s= t=s v=0", "A2 s= t=inlineStr t=a", "B2 s= t= v=2", "C3 s= t= v=3" } },
        { "empty sheet", QByteArray(cabecalhoXml) + "<worksheet xmlns=\"" + mainNs + "\"><sheetData/></worksheet>",
            { "A2 s= t=inlineStr t=a", "B2 s= t= v=2", "C3 s= t= v=3" } },
        // References present but naming nothing: replaced, never given a second time.
        { "invalid references",
            QByteArray(cabecalhoXml) + "<worksheet xmlns=\"" + mainNs
                + "\"><sheetData><row r=\"0\" spans=\"1:2\"><c r=\"/\"><v>1</v></c><c s=\"1\" r = "
                  "'0'><v>4</v></c></row>"
                  "<row r=\"/\"><c r=\"0\"><v>5</v></c></row></sheetData></worksheet>",
            { "A1 s= t= v=1", "B1 s=1 t= v=4", "A2 s= t=inlineStr t=a", "B2 s= t= v=2", "C3 s= t= v=3" } },
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A folder for each case, so that no case reads the file of another.
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("m.xlsx"));
        gravaZip(arquivo, partesModelo(caso.dados));
        {
            TemplateWorkbook planilha(arquivo);
            planilha.setValue(2, 1, CellValue::text(QStringLiteral("a")));
            planilha.setValue(2, 2, CellValue::number(QStringLiteral("2")));
            planilha.setValue(3, 3, CellValue::number(QStringLiteral("3")));
            planilha.save();
        }
        const QByteArray folha = entrada(arquivo, QStringLiteral("xl/worksheets/sheet2.xml"));
        EXPECT_EQ(celulas(folha), caso.esperado) << folha.toStdString();
        // The saved workbook opens again with the cells where they were written.
        try {
            // Reopening also checks the row references, which celulas does not list.
            TemplateWorkbook lida(arquivo);
            EXPECT_EQ(lida.value(2, 1), CellValue::text(QStringLiteral("a")));
            EXPECT_EQ(lida.value(3, 3), CellValue::number(QStringLiteral("3")));
        } catch (const WorkbookError &erro) {
            // Caught here so that one case that fails to open is reported and the remaining cases
            // still run.
            ADD_FAILURE() << erro.message().toStdString();
        }
    }
}

// A new cell takes the style of its column's range up to the range's last column, and its reference names the
// column as spreadsheets do: Z the 26th, AA the 27th.
TEST(TemplateWorkbook, NewCellsTakeTheirColumnsStyleAndName)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("m.xlsx"));
    gravaZip(arquivo,
        partesModelo(QByteArray(cabecalhoXml) + "<worksheet xmlns=\"" + mainNs
            + "\"><cols><col min=\"2\" max=\"4\" width=\"9\" style=\"5\" customWidth=\"1\"/></cols><sheetData/>"
              "</worksheet>"));
    // The styled range is columns 2 to 4, so 1 and 5 lie just outside it and 2 and 4 are its ends.
    // 26 and 27 are where names go from one letter to two, and 52 is AZ (26 + 26), the last name
    // starting with A.
    const int colunas[] = { 1, 2, 4, 5, 26, 27, 52 };
    {
        TemplateWorkbook planilha(arquivo);
        for (int coluna : colunas)
            planilha.setValue(1, coluna, CellValue::number(QString::number(coluna)));
        planilha.save();
    }
    // The sheet began without rows, so the list is exactly the written cells, from left to right.
    EXPECT_EQ(celulas(entrada(arquivo, QStringLiteral("xl/worksheets/sheet2.xml"))),
        (QStringList { "A1 s= t= v=1", "B1 s=5 t= v=2", "D1 s=5 t= v=4", "E1 s= t= v=5", "Z1 s= t= v=26",
            "AA1 s= t= v=27", "AZ1 s= t= v=52" }));
    // Reading turns the names back into numbers, so the conversion is checked in both directions.
    const TemplateWorkbook lida(arquivo);
    for (int coluna : colunas)
        EXPECT_EQ(lida.value(1, coluna), CellValue::number(QString::number(coluna))) << coluna;
}

// Whatever the calculation properties of the template, the saved workbook carries fullCalcOnLoad in them, in the
// place the workbook's schema gives them, and opens again.
TEST(TemplateWorkbook, TheSavedWorkbookIsFullyCalculatedWhenOpened)
{
    // Declares the prefix r, which the sheet elements need for r:id.
    const QByteArray relacao = "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
    const QByteArray planilhas = "<sheets><sheet name=\"Capa\" sheetId=\"1\" r:id=\"rId1\"/><sheet name=\"Inciso I\" "
                                 "sheetId=\"2\" r:id=\"rId2\"/></sheets>";
    const QByteArray raiz = QByteArray(cabecalhoXml) + "<workbook xmlns=\"" + mainNs + "\" " + relacao + ">";
    // Pairs of workbook part before and after. The first has the attribute switched off, and its
    // value is replaced where it stands. The second has no calcPr, so one goes in after
    // definedNames and ahead of fileRecoveryPr and extLst. The third uses a prefix, which the
    // added element must carry as well, and there it follows the sheets directly.
    const QList<std::pair<QByteArray, QByteArray>> casos {
        { raiz + planilhas + "<calcPr calcId=\"1\" fullCalcOnLoad='0'/></workbook>",
            raiz + planilhas + "<calcPr calcId=\"1\" fullCalcOnLoad=\"1\"/></workbook>" },
        { raiz + planilhas
                + "<definedNames><definedName name=\"a\">Capa!$A$1</definedName></definedNames>"
                  "<fileRecoveryPr repairLoad=\"1\"/><extLst/></workbook>",
            raiz + planilhas
                + "<definedNames><definedName name=\"a\">Capa!$A$1</definedName></definedNames>"
                  "<calcPr fullCalcOnLoad=\"1\"/><fileRecoveryPr repairLoad=\"1\"/><extLst/></workbook>" },
        { QByteArray(cabecalhoXml) + "<x:workbook xmlns:x=\"" + mainNs + "\" " + relacao
                + "><x:sheets><x:sheet name=\"Capa\" sheetId=\"1\" r:id=\"rId1\"/><x:sheet name=\"Inciso I\" "
                  "sheetId=\"2\" r:id=\"rId2\"/></x:sheets></x:workbook>",
            QByteArray(cabecalhoXml) + "<x:workbook xmlns:x=\"" + mainNs + "\" " + relacao
                + "><x:sheets><x:sheet name=\"Capa\" sheetId=\"1\" r:id=\"rId1\"/><x:sheet name=\"Inciso I\" "
                  "sheetId=\"2\" r:id=\"rId2\"/></x:sheets><x:calcPr fullCalcOnLoad=\"1\"/></x:workbook>" },
    };
    for (const auto &[antes, depois] : casos) {
        SCOPED_TRACE(antes.toStdString());
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("m.xlsx"));
        QList<std::pair<QString, QByteArray>> partes = partesModelo(folhaDados);
        // Bound by reference so that the assignment changes the list itself; the other parts stay
        // those of the usual template.
        for (auto &[nome, conteudo] : partes) {
            if (nome == u"xl/workbook.xml")
                conteudo = antes;
        }
        gravaZip(arquivo, partes);
        {
            TemplateWorkbook planilha(arquivo);
            // These workbook parts have no bookViews, so no activeTab names a sheet. Writing here
            // and reading back below both go by the default, which keeps the test independent of
            // which sheet that is.
            planilha.setValue(2, 1, CellValue::text(QStringLiteral("a")));
            planilha.save();
        }
        // Compared as bytes, so moved attributes or changed quotes elsewhere in the part would
        // fail too.
        EXPECT_EQ(entrada(arquivo, QStringLiteral("xl/workbook.xml")), depois);
        EXPECT_EQ(TemplateWorkbook(arquivo).value(2, 1), CellValue::text(QStringLiteral("a")));
    }
}

TEST_F(TemplateWorkbookTest, AReadOnlyOrOpenFileIsReportedAndLeftUntouched)
{
    const QByteArray original = bytes();
    TemplateWorkbook planilha(modelo);
    // The change is made before the file is locked away, so that the refusals below come from save
    // and there is something to write.
    planilha.setValue(2, 1, CellValue::text(QStringLiteral("novo")));

    QFile::setPermissions(modelo, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    try {
        planilha.save();
        ADD_FAILURE() << "saved over a read-only file";
    } catch (const WorkbookError &erro) {
        EXPECT_TRUE(erro.message().contains(QStringLiteral("somente leitura"))) << erro.message().toStdString();
    }
    // Write permission is given back first; otherwise the second save could fail for the old
    // reason and the lock file would not be tested.
    QFile::setPermissions(modelo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // The name LibreOffice gives its lock file: .~lock. before the file name and # after it. It
    // lies beside the workbook, and here it is left empty, so its presence alone has to be enough.
    QFile trava(pasta.filePath(QStringLiteral(".~lock.Inciso I.xlsx#")));
    ASSERT_TRUE(trava.open(QIODevice::WriteOnly));
    trava.close();
    try {
        // The same object is saved again: a refused save must leave it usable.
        planilha.save();
        ADD_FAILURE() << "saved over an open file";
    } catch (const WorkbookError &erro) {
        EXPECT_TRUE(erro.message().contains(QStringLiteral("aberta em outro programa")))
            << erro.message().toStdString();
    }
    EXPECT_EQ(bytes(), original);
    // The template and the lock file, counting hidden files, so no temporary file remains from
    // either attempt.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST(TemplateWorkbook, AFullDiskOrAFailingDeviceLeavesTheTemplateAsItWas)
{
    // A separate file system of 256 KiB, small enough to fill completely without touching the real
    // disk.
    testsupport::SmallFileSystem disco(256 * 1024);
    if (!disco.mounted())
        GTEST_SKIP() << "a small file system cannot be mounted here (needs root)";
    const QString modelo = disco.filePath(QStringLiteral("Inciso I.xlsx"));
    gravaZip(modelo, partesModelo(folhaDados));
    QFile arquivo(modelo);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray original = arquivo.readAll();
    arquivo.close();
    TemplateWorkbook planilha(modelo);
    // This one change stays pending through the failed saves below, so each of them has real work
    // to do.
    planilha.setValue(2, 1, CellValue::text(QStringLiteral("novo")));
    // Makes one save that has to fail with the given reason, then checks that the template has its
    // old bytes and that nothing else was left beside it. An ASSERT inside leaves just the lambda,
    // not the test.
    const auto falhaDeGravacao = [&](const QString &motivo) {
        try {
            planilha.save();
            ADD_FAILURE() << "saved on a full disk";
        } catch (const WorkbookError &erro) {
            EXPECT_EQ(erro.message(), QStringLiteral("Não foi possível gravar a planilha %1: %2").arg(modelo, motivo));
        }
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        EXPECT_EQ(arquivo.readAll(), original);
        arquivo.close();
        QStringList arquivos = QDir(disco.path()).entryList(QDir::Files | QDir::Hidden);
        // The file that takes up the room on the disk is not a leftover of save. In the rounds
        // before the disk is filled there is no such entry, and removeOne then does nothing.
        arquivos.removeOne(QStringLiteral("filler"));
        EXPECT_EQ(arquivos, QStringList { QStringLiteral("Inciso I.xlsx") });
    };
    // The limit of 1024 bytes below is meant to stop in the middle of the file, which needs a
    // template larger than that.
    ASSERT_GT(original.size(), 1024) << original.size();
    // A device that takes nothing, or part of the file.
    for (const qint64 limite : { qint64(0), qint64(1024) }) {
        SCOPED_TRACE(limite);
        // Lives until the end of the round, so the failure covers the save and is gone before the
        // disk rounds start.
        testsupport::ScopedWriteFailure falha(limite);
        falhaDeGravacao(QStringLiteral("disco cheio"));
    }
    // The disk: room for less than the file, then none.
    for (const qint64 livre : { original.size() / 2, qint64(0) }) {
        SCOPED_TRACE(livre);
        disco.fillLeaving(livre);
        falhaDeGravacao(QStringLiteral("disco cheio"));
    }
}

TEST(TemplateWorkbook, AFileThatIsNoWorkbookIsRefused)
{
    QTemporaryDir pasta;
    const QString texto = pasta.filePath(QStringLiteral("texto.xlsx"));
    QFile arquivo(texto);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    // Plain text under an .xlsx name: not a zip archive at all.
    arquivo.write("Fonte;Tipo;Saldo\n");
    arquivo.close();
    const QString semPastaDeTrabalho = pasta.filePath(QStringLiteral("outro.xlsx"));
    // A proper zip, but without the parts of a workbook, so opening the archive is not enough to
    // accept a file.
    gravaZip(semPastaDeTrabalho, { { QStringLiteral("word/document.xml"), QByteArray("<w/>") } });
    for (const QString &caminho : { texto, semPastaDeTrabalho }) {
        try {
            TemplateWorkbook planilha(caminho);
            ADD_FAILURE() << "opened " << caminho.toStdString();
        } catch (const WorkbookError &erro) {
            // Only the beginning is compared, so a more detailed reason may follow it in the
            // message.
            EXPECT_TRUE(
                erro.message().startsWith(QStringLiteral("O arquivo %1 não é uma planilha .xlsx.").arg(caminho)))
                << erro.message().toStdString();
        }
    }
}

// Runs only where the office suite is installed; the conversion keeps the old workbook's cells.
TEST(TemplateWorkbook, AnOldBinaryWorkbookIsConvertedToXlsx)
{
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    const QString antiga = QStringLiteral(KAVO_SOURCE_DIR "/tests/fixtures/court-tables/tabelas-ate-2023.xls");
    // Makes sure the sample really is in the old binary format, as the conversion would prove
    // nothing otherwise.
    ASSERT_TRUE(platform::sheet::isBinaryWorkbook(antiga));
    QTemporaryDir pasta;
    const QString nova = pasta.filePath(QStringLiteral("tabelas.xlsx"));
    platform::sheet::convertToXlsx(antiga, nova);
    EXPECT_FALSE(platform::sheet::isBinaryWorkbook(nova));
    // readWorkbook takes both formats, so the old and the converted file can be compared cell by
    // cell through the same reader.
    const QList<platform::sheet::Worksheet> esperadas = platform::sheet::readWorkbook(antiga);
    const QList<platform::sheet::Worksheet> convertidas = platform::sheet::readWorkbook(nova);
    // Fatal on purpose: the loops below index both lists by the sheets of the old file, and a
    // shorter converted list would be read past its end.
    ASSERT_EQ(convertidas.size(), esperadas.size());
    for (int folha = 0; folha < esperadas.size(); ++folha) {
        ASSERT_EQ(convertidas.at(folha).rowCount(), esperadas.at(folha).rowCount());
        for (int linha = 1; linha <= esperadas.at(folha).rowCount(); ++linha) {
            // The comparison covers the first eight columns of a row.
            for (int coluna = 1; coluna <= 8; ++coluna)
                EXPECT_EQ(convertidas.at(folha).cell(linha, coluna), esperadas.at(folha).cell(linha, coluna));
        }
    }
    // The converted file must also serve as a template, not just be readable.
    TemplateWorkbook preenchivel(nova);
    EXPECT_FALSE(preenchivel.activeSheetName().isEmpty());
}

// The spreadsheet program of the desktop, which calculates on opening only the formulas without a saved result,
// shows the totals of the filled values. Runs only where it is installed.
TEST_F(TemplateWorkbookTest, TheOfficeSuiteShowsTheTotalsOfTheFilledValues)
{
    const QString programa = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (programa.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    {
        TemplateWorkbook planilha(modelo);
        // C3 is C2 * 2, so it becomes 2469.12 once calculated, and the cover adds 1234.56 +
        // 2469.12 = 3703.68.
        planilha.setValue(2, 3, CellValue::number(QStringLiteral("1234.56")));
        // D3 shares the row with the formula but is outside C2:C3, so it must neither disturb the
        // formula nor count in the total.
        planilha.setValue(3, 4, CellValue::text(QStringLiteral("ok")));
        planilha.save();
    }
    // The first sheet, the cover, as text: its formula totals the filled column (1234.56 + 2 * 1234.56).
    QTemporaryDir trabalho;
    QProcess processo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // A home folder and a profile of its own keep the run apart from the user's settings and from
    // an office program that is already open.
    ambiente.insert(QStringLiteral("HOME"), trabalho.path());
    processo.setProcessEnvironment(ambiente);
    processo.start(programa,
        { QStringLiteral("-env:UserInstallation=")
                + QUrl::fromLocalFile(trabalho.filePath(QStringLiteral("perfil"))).toString(),
            QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
            QStringLiteral("csv"), QStringLiteral("--outdir"), trabalho.path(), modelo });
    // Up to three minutes, since a first start also has to create the profile.
    ASSERT_TRUE(processo.waitForFinished(180000));
    // The converter keeps the base name of the workbook and changes the extension.
    QFile capa(trabalho.filePath(QStringLiteral("Inciso I.csv")));
    ASSERT_TRUE(capa.open(QIODevice::ReadOnly)) << processo.readAll().toStdString();
    // trimmed removes the line end of the csv row.
    EXPECT_EQ(capa.readAll().trimmed(), QByteArray("3703.68")) << "the saved result would read 30";
}

TEST(TemplateWorkbook, AConversionThatFailsIsReported)
{
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    QTemporaryDir pasta;
    // The source does not exist, so the program has nothing to convert; this must come back as a
    // WorkbookError and not pass unnoticed.
    EXPECT_THROW(platform::sheet::convertToXlsx(pasta.filePath(QStringLiteral("nao-existe.xls")),
                     pasta.filePath(QStringLiteral("nao-existe.xlsx"))),
        WorkbookError);
    // The target must not exist after a failure, or a caller could take it for a converted
    // workbook.
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("nao-existe.xlsx"))));
}

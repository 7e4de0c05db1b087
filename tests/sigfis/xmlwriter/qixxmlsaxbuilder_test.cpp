/*
 * Exercises TQixXmlSaxBuilder through chained beginTag, attribute, value and endTag calls and
 * compares the resulting XML exactly. Tests about markup alone read the builder's text() and name
 * a file they never write. Tests about output save into a QTemporaryDir and compare the file's
 * bytes, so encoding and byte order mark count too. The last two go past pieceSize, where text()
 * holds just the part not yet moved out and the whole document has to be collected through
 * bytes(), writeTo(), a saved file or a sink.
 */
#include "sigfis/xmlwriter/qixxmlsaxbuilder.h"

#include "failingdevice.h"
#include "platform/os/atomicfile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sigfis;

namespace {

// A failed open is recorded with EXPECT because ASSERT needs a void function. The test then goes
// on with an empty array, so its comparison fails as well.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

const QixEncoding utf8WithoutBom(QixEncoding::Kind::Utf8, false);

} // namespace

TEST(QixXmlSaxBuilder, WorkedExampleByteForByte)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("exemplo.xml"));
    auto builder = TQixXmlSaxBuilder::Create(path);
    builder->declarationUTF8(utf8WithoutBom).indent();
    builder->beginTag(u"Raiz"_qs).beginTag(u"Lista"_qs).beginTag(u"Item"_qs);
    builder->beginTag(u"Codigo"_qs).value(u"1"_qs).endTag(u"Codigo"_qs);
    // A call to value(), even with a null string, makes the element carry both tags, while Vazio
    // below gets no value and collapses to one self-closing tag.
    builder->beginTag(u"Nome"_qs).value(QString()).endTag(u"Nome"_qs);
    builder->beginTag(u"Vazio"_qs).endTag(u"Vazio"_qs);
    builder->endTag(u"Item"_qs).endTag(u"Lista"_qs).endTag(u"Raiz"_qs);
    builder->save();

    // Indentation puts the line break before a tag and not after it, so the file ends right at the
    // closing root tag.
    const QByteArray expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                "<Raiz>\r\n"
                                "\t<Lista>\r\n"
                                "\t\t<Item>\r\n"
                                "\t\t\t<Codigo>1</Codigo>\r\n"
                                "\t\t\t<Nome></Nome>\r\n"
                                "\t\t\t<Vazio/>\r\n"
                                "\t\t</Item>\r\n"
                                "\t</Lista>\r\n"
                                "</Raiz>";
    EXPECT_EQ(readAll(path), expected);
}

TEST(QixXmlSaxBuilder, EmptyElementKeepsSiblingIndentationAndNilElementHasBothTags)
{
    TQixXmlSaxBuilder builder(QStringLiteral("unused.xml"));
    builder.indent();
    builder.beginTag(u"R"_qs);
    builder.beginTag(u"A"_qs).endTag();
    builder.beginTag(u"B"_qs).attribute(u"xsi:nil"_qs, u"true"_qs).value(QString()).endTag();
    builder.beginTag(u"C"_qs).attribute(u"x"_qs, u"1"_qs).endTag();
    builder.endTag();
    // With indent() on and no declaration, the text still starts with a line break, because the
    // break belongs to the root's start tag. The attribute on C does not count as content, so C
    // stays self-closing.
    EXPECT_EQ(builder.text(), u"\r\n<R>\r\n\t<A/>\r\n\t<B xsi:nil=\"true\"></B>\r\n\t<C x=\"1\"/>\r\n</R>"_qs);
}

TEST(QixXmlSaxBuilder, EndTagClosesInnermostUnderItsOwnName)
{
    TQixXmlSaxBuilder builder(QStringLiteral("unused.xml"));
    builder.beginTag(u"Externo"_qs).beginTag(u"Interno"_qs).value(u"x"_qs);
    // The names passed here are deliberately wrong: the first call closes Interno and the second
    // closes Externo. The builder's own stack of open elements decides the name written, not the
    // argument.
    builder.endTag(u"Externo"_qs).endTag(u"Outro"_qs);
    EXPECT_EQ(builder.text(), u"<Externo><Interno>x</Interno></Externo>"_qs); // indentation off: one line
}

TEST(QixXmlSaxBuilder, CallsOutOfOrderRaiseAndLeaveTheBufferUnchanged)
{
    TQixXmlSaxBuilder builder(QStringLiteral("unused.xml"));
    builder.indent();
    builder.beginTag(u"R"_qs).beginTag(u"Filho"_qs).endTag();
    const QString before = builder.text();
    try {
        // R is the open element again, but its start tag was completed when Filho began, so there
        // is no place left for an attribute.
        builder.attribute(u"a"_qs, u"1"_qs);
        // FAIL() returns from the test, so the checks further down run only when the expected
        // error was raised.
        FAIL() << "attribute after content accepted";
    } catch (const QixXmlSaxBuilderError &error) {
        EXPECT_EQ(error.message(), u"Atributo de tag não pode ser escrito nesse estado, apenas após beginTag."_qs);
    }
    EXPECT_EQ(builder.text(), before);

    // This closes the root, after which another end tag or a loose text has no element to belong
    // to and must raise without touching the buffer.
    builder.endTag();
    const QString closed = builder.text();
    try {
        builder.endTag();
        FAIL() << "end tag without open element accepted";
    } catch (const QixXmlSaxBuilderError &error) {
        EXPECT_EQ(error.message(), u"TQixXmlSaxBuilder: Não foi possível identificar a última tag aberta."_qs);
    }
    EXPECT_THROW(builder.value(u"solto"_qs), QixXmlSaxBuilderError);
    EXPECT_EQ(builder.text(), closed);
}

TEST(QixXmlSaxBuilder, TextsAndAttributeValuesStayWellFormed)
{
    struct Case
    {
        QString input;
        QString text; // as an element text
        QString attribute; // as an attribute value
    };
    // Element text and attribute values follow different rules. Element text loses its ampersands,
    // so "A&B && C&" becomes "AB  C" with the two spaces that stood around "&&", while an
    // attribute escapes them. Quotes are escaped only in attributes and ">" only in element text.
    // Characters that XML 1.0 forbids are dropped in both: controls other than tab, CR and LF, a
    // lone surrogate such as 0xD800, and 0xFFFF. The emoji is a valid surrogate pair and survives.
    const Case cases[] = {
        { u"Prefeitura Municipal de São José"_qs, u"Prefeitura Municipal de São José"_qs,
            u"Prefeitura Municipal de São José"_qs },
        { u"A&B && C&"_qs, u"AB  C"_qs, u"A&amp;B &amp;&amp; C&amp;"_qs },
        { u"x < 5 > 2"_qs, u"x &lt; 5 &gt; 2"_qs, u"x &lt; 5 > 2"_qs },
        { u"diz \"sim\" 'não'"_qs, u"diz \"sim\" 'não'"_qs, u"diz &quot;sim&quot; 'não'"_qs },
        { u"a\u0001b\u001Fc\tD\r\nE"_qs, u"abc\tD\r\nE"_qs, u"abc\tD\r\nE"_qs },
        { u"x"_qs + QChar(0xD800) + u"y"_qs + QChar(0xFFFF), u"xy"_qs, u"xy"_qs },
        { u"emoji 😀"_qs, u"emoji 😀"_qs, u"emoji 😀"_qs },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TQixXmlSaxBuilder::elementText(c.input), c.text) << c.input.toStdString();
        EXPECT_EQ(TQixXmlSaxBuilder::attributeText(c.input), c.attribute) << c.input.toStdString();
    }

    TQixXmlSaxBuilder builder(QStringLiteral("unused.xml"));
    builder.beginTag(u"Nome"_qs).attribute(u"a"_qs, u"<\""_qs).value(u"P&D <Ltda>"_qs).endTag();
    EXPECT_EQ(builder.text(), u"<Nome a=\"&lt;&quot;\">PD &lt;Ltda&gt;</Nome>"_qs);
}

TEST(QixXmlSaxBuilder, ByteOrderMarkFollowsTheEncoding)
{
    QTemporaryDir dir;
    const QString withBom = dir.filePath(QStringLiteral("a.xml"));
    auto first = TQixXmlSaxBuilder::Create(withBom);
    // No declaration call is made, so the builder's default encoding applies, and that one writes
    // the UTF-8 byte order mark.
    first->beginTag(u"Ação"_qs).endTag();
    first->save();
    EXPECT_EQ(readAll(withBom), QByteArray("\xEF\xBB\xBF<A\xC3\xA7\xC3\xA3o/>"));

    const QString withoutBom = dir.filePath(QStringLiteral("b.xml"));
    auto second = TQixXmlSaxBuilder::Create(withoutBom);
    // The encoding given to declarationUTF8 also governs the saved bytes: the mark seen in the
    // first file is gone here.
    second->declarationUTF8(utf8WithoutBom).beginTag(u"R"_qs).endTag();
    second->save();
    second->save(); // the buffer is kept: a second save writes the same
    EXPECT_EQ(readAll(withoutBom), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><R/>"));
}

TEST(QixXmlSaxBuilder, DeclarationRecognisesThePlatformEncodings)
{
    TQixXmlSaxBuilder utf8(QStringLiteral("unused.xml"));
    utf8.declaration(QixEncoding::standardUtf8());
    EXPECT_EQ(utf8.text(), u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"_qs);
    TQixXmlSaxBuilder ansi(QStringLiteral("unused.xml"));
    ansi.declaration(QixEncoding::ansi());
    EXPECT_EQ(ansi.text(), u"<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>"_qs);
    TQixXmlSaxBuilder other(QStringLiteral("unused.xml"));
    // Unlike declarationUTF8, declaration() writes nothing for an encoding it does not recognise,
    // and UTF-8 without the mark is such a case.
    other.declaration(utf8WithoutBom);
    EXPECT_TRUE(other.text().isEmpty());
}

TEST(QixXmlSaxBuilder, SaveIntoMissingFolderFailsAndLeavesNoFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nao-existe/a.xml"));
    auto builder = TQixXmlSaxBuilder::Create(path);
    builder->beginTag(u"R"_qs).endTag();
    // The folder is not created on demand: the error reaches the caller and nothing appears at the
    // path.
    EXPECT_THROW(builder->save(), platform::os::FileWriteError);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(QixXmlSaxBuilder, SaveIsOneOperation)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("RemessaOrgao.xml"));
    QFile previous(path);
    ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
    // An earlier file with known content shows whether a failed save damages what was already
    // there.
    previous.write("<RemessaOrgao/>");
    previous.close();
    auto builder = TQixXmlSaxBuilder::Create(path);
    builder->beginTag(u"RemessaOrgao"_qs).value(QString(5000, u'x')).endTag();
    {
        // The document takes 5032 bytes (3 of mark, 14 and 15 of tags, 5000 of text), more than
        // the 4096 given here, so the save must fail midway. The inner scope ends the failure
        // before the second save.
        testsupport::ScopedWriteFailure full(4096);
        try {
            builder->save();
            FAIL() << "a save that lost bytes succeeded";
        } catch (const platform::os::FileWriteError &error) {
            EXPECT_EQ(error.message(), u"Não foi possível gravar o arquivo \"%1\". disco cheio"_qs.arg(path));
        }
    }
    ASSERT_TRUE(previous.open(QIODevice::ReadOnly));
    EXPECT_EQ(previous.readAll(), QByteArray("<RemessaOrgao/>"));
    previous.close();
    // The failed attempt must not have consumed the buffer, so the same builder can save again
    // once writing works. The QFile is closed first and reopened by name afterwards, so it reads
    // the new file.
    builder->save();
    ASSERT_TRUE(previous.open(QIODevice::ReadOnly));
    EXPECT_TRUE(previous.readAll().endsWith(QByteArray(5000, 'x') + "</RemessaOrgao>"));
}

// A document larger than what the builder holds in memory: its text moves out in pieces as it grows, and what it
// saves, gives and hands out in pieces is the whole document, byte for byte, the multi-byte characters included.
TEST(QixXmlSaxBuilder, ALargeDocumentIsHeldInPiecesAndSavedWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grande.xml"));
    auto builder = std::make_shared<TQixXmlSaxBuilder>(path);
    builder->declarationUTF8(utf8WithoutBom).indent();
    builder->beginTag(u"Raiz"_qs);
    QByteArray expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Raiz>";
    const QString texto = u"Ação nº "_qs;
    // One round adds at least 36 characters (9 for the start tag with its break, 9 of value, 7 for
    // the end tag, 11 for Vazio), so pieceSize / 20 * 3 rounds give roughly five pieces or more.
    const int itens = int(TQixXmlSaxBuilder::pieceSize / 20) * 3;
    qsizetype maior = 0;
    for (int item = 0; item < itens; ++item) {
        const QString valor = texto + QString::number(item);
        builder->beginTag(u"Item"_qs).value(valor).endTag(u"Item"_qs);
        builder->beginTag(u"Vazio"_qs).endTag(u"Vazio"_qs);
        expected += "\r\n\t<Item>" + valor.toUtf8() + "</Item>\r\n\t<Vazio/>";
        maior = std::max(maior, builder->text().size());
    }
    builder->endTag(u"Raiz"_qs);
    expected += "\r\n</Raiz>";

    // The size is sampled once per round, so the limit leaves 100 characters of room for what a
    // round adds around the moment a piece moves out.
    EXPECT_LT(maior, TQixXmlSaxBuilder::pieceSize + 100);
    EXPECT_EQ(builder->bytes(), expected);
    QByteArray emPartes;
    int partes = 0;
    builder->writeTo([&](const QByteArray &parte) {
        emPartes += parte;
        ++partes;
    });
    EXPECT_EQ(emPartes, expected);
    EXPECT_GT(partes, 2);
    builder->save();
    EXPECT_EQ(readAll(path), expected);
    // What was saved stays in the builder: another copy is the same.
    const QString copia = dir.filePath(QStringLiteral("copia.xml"));
    builder->saveAs(copia);
    EXPECT_EQ(readAll(copia), expected);
}

// A document written to a sink goes out as it grows: the pieces reach the sink before the document ends, none
// larger than what the builder holds, and with what flush() hands on they make the whole document.
TEST(QixXmlSaxBuilder, ADocumentWrittenToASinkGoesOutInPiecesAsItGrows)
{
    TQixXmlSaxBuilder builder(QStringLiteral("unused.xml"));
    QByteArray emPartes;
    int partes = 0;
    builder.writeInPieces([&](const QByteArray &parte) {
        emPartes += parte;
        ++partes;
    });
    builder.beginTag(u"Raiz"_qs);
    QByteArray expected = "\xEF\xBB\xBF<Raiz>";
    // A round adds at least 17 characters, so this count makes slightly more than three times
    // pieceSize.
    const int itens = int(TQixXmlSaxBuilder::pieceSize / 16) * 3;
    qsizetype maior = 0;
    for (int item = 0; item < itens; ++item) {
        const QString valor = u"nº "_qs + QString::number(item);
        builder.beginTag(u"Item"_qs).value(valor).endTag();
        expected += "<Item>" + valor.toUtf8() + "</Item>";
        maior = std::max(maior, builder.text().size());
    }
    builder.endTag();
    EXPECT_LT(maior, TQixXmlSaxBuilder::pieceSize + 100);
    expected += "</Raiz>";
    EXPECT_GT(partes, 1);
    // Before flush() the sink must hold an exact prefix of the document, and a shorter one, since
    // the tail is still in the builder.
    EXPECT_TRUE(expected.startsWith(emPartes));
    EXPECT_LT(emPartes.size(), expected.size());
    builder.flush();
    EXPECT_EQ(emPartes, expected);
    EXPECT_TRUE(builder.text().isEmpty());
}

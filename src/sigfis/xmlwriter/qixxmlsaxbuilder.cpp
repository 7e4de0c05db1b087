#include "qixxmlsaxbuilder.h"

#include "platform/os/atomicfile.h"
#include "platform/os/fileerror.h"
#include "platform/os/win1252.h"

#include <QTemporaryFile>

#include <cstring>

namespace sigfis {

namespace {

const QString crlf = QStringLiteral("\r\n");
const QString declarationText = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

bool isAllowedXmlCharacter(char32_t code)
{
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF)
        || (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

// Appends text with the given replacements; characters XML 1.0 forbids (lone surrogates included) are dropped.
template <typename Replace> QString escaped(const QString &text, Replace replace)
{
    QString result;
    result.reserve(text.size());
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            result.append(c).append(text.at(i + 1));
            ++i;
            continue;
        }
        if (c.isSurrogate() || !isAllowedXmlCharacter(c.unicode()))
            continue;
        if (!replace(c, result))
            result.append(c);
    }
    return result;
}

// Whether a text holds one of the special characters, a control character, a surrogate or a non-character: each
// element's text is looked at, so the test is a plain comparison per character.
bool needsWork(const QString &text, QStringView special)
{
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code < 0x20 || (code >= 0xD800 && code <= 0xDFFF) || code >= 0xFFFE)
            return true;
        for (const QChar s : special) {
            if (s == c)
                return true;
        }
    }
    return false;
}

} // namespace

const QixEncoding &QixEncoding::standardUtf8()
{
    static const QixEncoding encoding(Kind::Utf8, true);
    return encoding;
}

const QixEncoding &QixEncoding::ansi()
{
    static const QixEncoding encoding(Kind::Ansi, false);
    return encoding;
}

QByteArray QixEncoding::preamble() const
{
    return m_byteOrderMark && m_kind == Kind::Utf8 ? QByteArray("\xEF\xBB\xBF") : QByteArray();
}

QByteArray QixEncoding::encode(const QString &text) const
{
    return m_kind == Kind::Utf8 ? text.toUtf8() : platform::os::win1252::encode(text);
}

TQixXmlSaxBuilder::TQixXmlSaxBuilder(const QString &fileName)
    : FFilename(fileName)
    , FEncoding(&QixEncoding::standardUtf8())
{
}

TQixXmlSaxBuilder::~TQixXmlSaxBuilder() = default;

IQixXmlSaxBuilderPtr TQixXmlSaxBuilder::Create(const QString &fileName)
{
    return std::make_shared<TQixXmlSaxBuilder>(fileName);
}

IQixXmlSaxBuilder &TQixXmlSaxBuilder::declaration(const QixEncoding &encoding)
{
    FEncoding = &encoding;
    if (&encoding == &QixEncoding::standardUtf8())
        sb.append(declarationText);
    else if (&encoding == &QixEncoding::ansi())
        sb.append(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>"));
    return *this;
}

IQixXmlSaxBuilder &TQixXmlSaxBuilder::declarationUTF8(const QixEncoding &encoding)
{
    FEncoding = &encoding;
    sb.append(declarationText);
    return *this;
}

IQixXmlSaxBuilder &TQixXmlSaxBuilder::indent()
{
    FIndentStack.emplace();
    return *this;
}

IQixXmlSaxBuilder &TQixXmlSaxBuilder::comment(const QString &text)
{
    sb.append(crlf).append(u"<!--").append(text).append(u"-->");
    return *this;
}

void TQixXmlSaxBuilder::appendAll(std::initializer_list<QStringView> parts)
{
    qsizetype total = 0;
    for (const QStringView part : parts)
        total += part.size();
    const qsizetype at = sb.size();
    sb.resize(at + total);
    QChar *out = sb.data() + at;
    for (const QStringView part : parts) {
        if (part.isEmpty())
            continue;
        std::memcpy(out, part.data(), std::size_t(part.size()) * sizeof(QChar));
        out += part.size();
    }
}

TQixXmlSaxBuilderTagStackItem &TQixXmlSaxBuilder::innermost(const char *operation)
{
    if (FTagStack.empty())
        throw QixXmlSaxBuilderError(
            QStringLiteral("Unbalanced stack or queue operation (%1)").arg(QLatin1String(operation)));
    return FTagStack.back();
}

void TQixXmlSaxBuilder::movePiece()
{
    if (sb.size() < pieceSize)
        return;
    if (m_sink) {
        handOut();
        return;
    }
    QByteArray piece = m_pieces ? QByteArray() : FEncoding->preamble();
    piece.append(FEncoding->encode(sb));
    if (!m_pieces) {
        m_pieces = std::make_unique<QTemporaryFile>();
        if (!m_pieces->open())
            throw QixXmlSaxBuilderError(
                QStringLiteral("Não foi possível criar o arquivo temporário do arquivo \"%1\". %2")
                    .arg(FFilename, platform::os::fileErrorText(*m_pieces)));
    }
    if (!m_pieces->seek(m_piecesSize) || m_pieces->write(piece) != piece.size())
        throw QixXmlSaxBuilderError(QStringLiteral("Não foi possível gravar o arquivo temporário do arquivo \"%1\". %2")
                                        .arg(FFilename, platform::os::fileErrorText(*m_pieces)));
    m_piecesSize += piece.size();
    sb.truncate(0);
}

void TQixXmlSaxBuilder::handOut()
{
    QByteArray piece = m_handedOut ? QByteArray() : FEncoding->preamble();
    piece.append(FEncoding->encode(sb));
    // The text is handed once: a sink that fails keeps what it could not write.
    sb.truncate(0);
    m_handedOut = true;
    m_sink(piece);
}

void TQixXmlSaxBuilder::writeInPieces(std::function<void(const QByteArray &)> sink)
{
    m_sink = std::move(sink);
}

void TQixXmlSaxBuilder::flush()
{
    handOut();
}

IQixXmlSaxBuilder &TQixXmlSaxBuilder::beginTag(const QString &name)
{
    movePiece();
    const bool dentro = !FTagStack.empty();
    if (dentro) {
        FTagStack.back().setComConteudo(true);
        if (FIndentStack)
            FIndentStack->append(u'\t');
    }
    appendAll({ FIndentStack ? QStringView(crlf) : QStringView(),
        FIndentStack && dentro ? QStringView(*FIndentStack) : QStringView(), u"<", name, u">" });
    FTagStack.emplace_back(name);
    return *this;
}

IQixXmlSaxBuilder &TQixXmlSaxBuilder::attribute(const QString &name, const QString &value)
{
    if (FTagStack.empty() || FTagStack.back().comConteudo())
        throw QixXmlSaxBuilderError(
            QStringLiteral("Atributo de tag não pode ser escrito nesse estado, apenas após beginTag."));
    sb.chop(1);
    sb.append(u' ').append(name).append(u"=\"").append(attributeText(value)).append(u"\">");
    return *this;
}

IQixXmlSaxBuilder &TQixXmlSaxBuilder::value(const QString &text)
{
    TQixXmlSaxBuilderTagStackItem &item = innermost("value");
    if (needsWork(text, u"&<>"))
        sb.append(elementText(text));
    else
        appendAll({ text });
    item.setComConteudo(true);
    item.setTagValue(true);
    return *this;
}

IQixXmlSaxBuilder &TQixXmlSaxBuilder::endTag(const QString &)
{
    if (FTagStack.empty())
        throw QixXmlSaxBuilderError(
            QStringLiteral("TQixXmlSaxBuilder: Não foi possível identificar a última tag aberta."));
    const TQixXmlSaxBuilderTagStackItem item = std::move(FTagStack.back());
    FTagStack.pop_back();
    if (item.comConteudo()) {
        const bool quebra = !item.tagValue() && FIndentStack;
        appendAll({ quebra ? QStringView(crlf) : QStringView(), quebra ? QStringView(*FIndentStack) : QStringView(),
            u"</", item.nameView(), u">" });
    } else {
        sb.insert(sb.size() - 1, u'/');
    }
    if (FIndentStack && !FIndentStack->isEmpty())
        FIndentStack->chop(1);
    return *this;
}

void TQixXmlSaxBuilder::save()
{
    saveAs(FFilename);
}

void TQixXmlSaxBuilder::saveAs(const QString &fileName)
{
    platform::os::AtomicFile file(fileName, QStringLiteral("Não foi possível gravar o arquivo \"%1\". %2"));
    writeTo([&file](const QByteArray &piece) { file.write(piece); });
    file.commit();
}

QByteArray TQixXmlSaxBuilder::bytes() const
{
    QByteArray bytes;
    writeTo([&bytes](const QByteArray &piece) { bytes.append(piece); });
    return bytes;
}

void TQixXmlSaxBuilder::writeTo(const std::function<void(const QByteArray &)> &sink) const
{
    if (!m_pieces) {
        QByteArray bytes = FEncoding->preamble();
        bytes.append(FEncoding->encode(sb));
        sink(bytes);
        return;
    }
    const qint64 end = m_piecesSize;
    if (!m_pieces->flush() || !m_pieces->seek(0))
        throw QixXmlSaxBuilderError(QStringLiteral("Não foi possível ler o arquivo temporário do arquivo \"%1\". %2")
                                        .arg(FFilename, platform::os::fileErrorText(*m_pieces)));
    for (qint64 read = 0; read < end;) {
        const QByteArray piece = m_pieces->read(std::min<qint64>(pieceSize, end - read));
        if (piece.isEmpty()) {
            throw QixXmlSaxBuilderError(
                QStringLiteral("Não foi possível ler o arquivo temporário do arquivo \"%1\". %2")
                    .arg(FFilename, platform::os::fileErrorText(*m_pieces)));
        }
        read += piece.size();
        sink(piece);
    }
    sink(FEncoding->encode(sb));
}

void writeXmlFile(const QString &fileName, const QByteArray &bytes)
{
    platform::os::writeAtomically(fileName, bytes, QStringLiteral("Não foi possível gravar o arquivo \"%1\". %2"));
}

QString TQixXmlSaxBuilder::elementText(const QString &text)
{
    if (!needsWork(text, u"&<>"))
        return text;
    return escaped(text, [](QChar c, QString &out) {
        switch (c.unicode()) {
        case u'&':
            return true;
        case u'<':
            out.append(u"&lt;");
            return true;
        case u'>':
            out.append(u"&gt;");
            return true;
        default:
            return false;
        }
    });
}

QString TQixXmlSaxBuilder::attributeText(const QString &text)
{
    if (!needsWork(text, u"&<\""))
        return text;
    return escaped(text, [](QChar c, QString &out) {
        switch (c.unicode()) {
        case u'&':
            out.append(u"&amp;");
            return true;
        case u'<':
            out.append(u"&lt;");
            return true;
        case u'"':
            out.append(u"&quot;");
            return true;
        default:
            return false;
        }
    });
}

} // namespace sigfis

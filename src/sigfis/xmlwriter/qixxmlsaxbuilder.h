#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class QTemporaryFile;

namespace sigfis {

// Raised by the builder for a call out of order or a file that cannot be written.
class QixXmlSaxBuilderError : public std::runtime_error
{
public:
    explicit QixXmlSaxBuilderError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The text encoding a document is saved in. The two shared instances are the standard encoding
// objects, which `declaration` recognises by identity; a writer may hold encodings of its own.
class QixEncoding
{
public:
    enum class Kind { Utf8, Ansi };

    QixEncoding(Kind kind, bool byteOrderMark)
        : m_kind(kind)
        , m_byteOrderMark(byteOrderMark)
    {
    }

    // UTF-8 with byte-order mark.
    static const QixEncoding &standardUtf8();
    // The installation's ANSI code page, Windows-1252.
    static const QixEncoding &ansi();

    Kind kind() const { return m_kind; }
    QByteArray preamble() const;
    QByteArray encode(const QString &text) const;

private:
    Kind m_kind;
    bool m_byteOrderMark;
};

// Sequential XML writer: calls in document order, written by save() as a whole. A large document is kept in encoded
// pieces in a scratch file of the system's temporary folder while it grows, so that it is held once and not in
// memory; or its pieces go to a sink as they are made. Every call but save() returns the builder, so calls chain.
class IQixXmlSaxBuilder
{
public:
    virtual ~IQixXmlSaxBuilder() = default;

    virtual IQixXmlSaxBuilder &declaration(const QixEncoding &encoding) = 0;
    virtual IQixXmlSaxBuilder &declarationUTF8(const QixEncoding &encoding) = 0;
    virtual IQixXmlSaxBuilder &indent() = 0;
    virtual IQixXmlSaxBuilder &comment(const QString &text) = 0;
    virtual IQixXmlSaxBuilder &beginTag(const QString &name) = 0;
    virtual IQixXmlSaxBuilder &attribute(const QString &name, const QString &value) = 0;
    virtual IQixXmlSaxBuilder &value(const QString &text) = 0;
    // The name is not used: the innermost open element is closed under its own name.
    virtual IQixXmlSaxBuilder &endTag(const QString &name = {}) = 0;
    virtual void save() = 0;
    // Writes the document as far as it goes to another file (a partial text kept for diagnosis).
    virtual void saveAs(const QString &fileName) = 0;
    // The document as far as it goes, as save() writes it: the encoding's preamble and the encoded text.
    virtual QByteArray bytes() const = 0;
    // The same bytes handed to `sink` in pieces, in order.
    virtual void writeTo(const std::function<void(const QByteArray &)> &sink) const = 0;

    // From now on the document goes to `sink` in encoded pieces, in order, in place of the scratch file: each
    // piece as it is made, the encoding's preamble first, and flush() hands it the text still held. A piece handed
    // is not kept, whatever the sink does with it: save(), saveAs(), bytes() and writeTo() are not for such a
    // document. Set before the first piece is made.
    virtual void writeInPieces(std::function<void(const QByteArray &)> sink) = 0;
    virtual void flush() = 0;
};

// Writes a document's bytes as the whole of fileName, in one operation; a failure names the file.
void writeXmlFile(const QString &fileName, const QByteArray &bytes);

using IQixXmlSaxBuilderPtr = std::shared_ptr<IQixXmlSaxBuilder>;

// One open element.
class TQixXmlSaxBuilderTagStackItem
{
public:
    explicit TQixXmlSaxBuilderTagStackItem(const QString &name)
        : FName(name)
    {
    }

    QString name() const { return FName; }
    QStringView nameView() const { return FName; }
    // A child element was started in it or a text was written into it.
    bool comConteudo() const { return FComConteudo; }
    void setComConteudo(bool value) { FComConteudo = value; }
    // A text was written into it.
    bool tagValue() const { return FTagValue; }
    void setTagValue(bool value) { FTagValue = value; }

    bool Equals(const TQixXmlSaxBuilderTagStackItem *other) const { return other && other->FName == FName; }

private:
    QString FName;
    bool FComConteudo = false;
    bool FTagValue = false;
};

class TQixXmlSaxBuilder : public IQixXmlSaxBuilder
{
public:
    explicit TQixXmlSaxBuilder(const QString &fileName);
    ~TQixXmlSaxBuilder() override;
    static IQixXmlSaxBuilderPtr Create(const QString &fileName);

    IQixXmlSaxBuilder &declaration(const QixEncoding &encoding) override;
    IQixXmlSaxBuilder &declarationUTF8(const QixEncoding &encoding) override;
    IQixXmlSaxBuilder &indent() override;
    IQixXmlSaxBuilder &comment(const QString &text) override;
    IQixXmlSaxBuilder &beginTag(const QString &name) override;
    IQixXmlSaxBuilder &attribute(const QString &name, const QString &value) override;
    IQixXmlSaxBuilder &value(const QString &text) override;
    IQixXmlSaxBuilder &endTag(const QString &name = {}) override;
    void save() override;
    void saveAs(const QString &fileName) override;
    QByteArray bytes() const override;
    void writeTo(const std::function<void(const QByteArray &)> &sink) const override;
    void writeInPieces(std::function<void(const QByteArray &)> sink) override;
    void flush() override;

    // The text not yet moved to the scratch file or the sink.
    const QString &text() const { return sb; }

    // The text held in memory beyond which it moves to the scratch file or the sink, in characters.
    static constexpr qsizetype pieceSize = 1 << 20;

    // Element text as written: "&" removed, "<" and ">" escaped, characters XML 1.0 forbids dropped.
    static QString elementText(const QString &text);
    // Attribute value as written: "&", "<" and the double quote escaped, forbidden characters dropped.
    static QString attributeText(const QString &text);

private:
    // The parts one after the other, in one step.
    void appendAll(std::initializer_list<QStringView> parts);
    TQixXmlSaxBuilderTagStackItem &innermost(const char *operation);
    // Moves the text written so far to the scratch file or the sink once it is large. Called where nothing written
    // before can change again: at the start of an element, whose parent then has content.
    void movePiece();
    // Hands the text held to the sink, the preamble before the first piece.
    void handOut();

    QString sb;
    std::function<void(const QByteArray &)> m_sink;
    bool m_handedOut = false;
    std::unique_ptr<QTemporaryFile> m_pieces;
    qint64 m_piecesSize = 0;
    QString FFilename;
    const QixEncoding *FEncoding;
    std::vector<TQixXmlSaxBuilderTagStackItem> FTagStack;
    std::optional<QString> FIndentStack; // one tab per level while indentation is on
};

} // namespace sigfis

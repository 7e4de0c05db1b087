/*
 * Turns a layout into a header line followed by JSON, and such bytes back into a layout. On
 * reading, the prefix, size and version are checked before the JSON is parsed, and then Reader
 * builds the layout from the top down, with components calling back into layouts for subreports. A
 * fault throws ReportError, so a caller never receives a half-read layout. The writer leaves out
 * many values that equal their defaults and the reader puts them back, so keys and defaults on
 * both sides have to change together.
 */
#include "layoutformat.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace platform::report {

namespace {

// Limits the whole stored value, header line included.
constexpr qsizetype maximumBytes = 32 * 1024 * 1024;
// The upper limit of every number read, font sizes and pen widths included; its negative is the
// lower limit of x and y.
constexpr double maximumMillimetres = 5000;
// Regions and subreports count towards the same depth, so a subreport inside two nested regions
// starts at depth 3.
constexpr int maximumDepth = 8;

QByteArray header()
{
    // The space after the magic word is part of what storedFormat() looks for, and the newline
    // marks where the JSON begins.
    return QByteArray(layoutMagic) + ' ' + QByteArray::number(layoutFormatVersion) + '\n';
}

QString colorText(const QColor &color)
{
    // An opaque colour is written as #rrggbb, any other with its alpha in front, so red at alpha
    // 128 becomes #80ff0000. QColor::fromString() reads both forms.
    return color.alpha() == 255 ? color.name(QColor::HexRgb) : color.name(QColor::HexArgb);
}

// The flags are tested one by one and the first match wins; with none of the three set the result
// is "left".
QString horizontalName(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignJustify)
        return QStringLiteral("justify");
    if (alignment & Qt::AlignRight)
        return QStringLiteral("right");
    if (alignment & Qt::AlignHCenter)
        return QStringLiteral("center");
    return QStringLiteral("left");
}

QString verticalName(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignBottom)
        return QStringLiteral("bottom");
    if (alignment & Qt::AlignVCenter)
        return QStringLiteral("center");
    return QStringLiteral("top");
}

// In this list and the three below, the position of a name is the value of its enumerator: the
// writer indexes by the enumerator and the reader casts the index back. "pageOfCount" at index 2
// stands for PageNumberOfCount. Inserting or reordering on one side alone would change the meaning
// of stored layouts.
const QStringList systemVariableNames { QStringLiteral("page"), QStringLiteral("pageCount"),
    QStringLiteral("pageOfCount"), QStringLiteral("date"), QStringLiteral("time"), QStringLiteral("dateTime") };
const QStringList shapeNames { QStringLiteral("rectangle"), QStringLiteral("roundRect"), QStringLiteral("ellipse") };
const QStringList lineNames { QStringLiteral("top"), QStringLiteral("bottom"), QStringLiteral("left"),
    QStringLiteral("right") };
const QStringList calcNames { QStringLiteral("sum"), QStringLiteral("count") };

// Declared ahead because the calls form a circle: a component may hold a subreport, which is a
// layout of bands with components of their own.
QJsonObject writeLayoutObject(const Layout &layout);

QJsonObject writeComponent(const Component &component)
{
    const Component defaults;
    QJsonObject object {
        { QStringLiteral("type"), componentTypeName(component.type) },
        { QStringLiteral("name"), component.name },
        { QStringLiteral("x"), component.rect.x() },
        { QStringLiteral("y"), component.rect.y() },
        { QStringLiteral("width"), component.rect.width() },
        { QStringLiteral("height"), component.rect.height() },
    };
    // Adds a key only when `keep` holds; a key left out must be one that the reader can do
    // without.
    auto put = [&](const char *key, const QJsonValue &value, bool keep) {
        if (keep)
            object.insert(QLatin1String(key), value);
    };
    // Written only when false, since the reader takes a missing flag as visible.
    put("visible", component.visible, !component.visible);
    put("text", component.text, !component.text.isEmpty());
    put("pipeline", component.pipeline, !component.pipeline.isEmpty());
    put("field", component.field, !component.field.isEmpty());
    put("mask", component.mask, !component.mask.isEmpty());
    const FontSpec &font = component.font;
    // Written even when it equals the default font, because the reader requires the object and the
    // size in it.
    object.insert(QStringLiteral("font"),
        QJsonObject { { QStringLiteral("family"), font.family }, { QStringLiteral("size"), font.size },
            { QStringLiteral("bold"), font.bold }, { QStringLiteral("italic"), font.italic },
            { QStringLiteral("underline"), font.underline }, { QStringLiteral("color"), colorText(font.color) } });
    object.insert(QStringLiteral("align"), horizontalName(component.alignment));
    object.insert(QStringLiteral("valign"), verticalName(component.alignment));
    put("wordWrap", component.wordWrap, component.wordWrap);
    put("stretch", component.stretch, component.stretch);
    put("computed", component.computed, !component.computed.isEmpty());
    put("shiftWithBand", component.shiftWithBand, component.shiftWithBand);
    put("stretchWithBand", component.stretchWithBand, component.stretchWithBand);
    put("keepTogether", component.keepTogether, component.keepTogether);
    put("background", colorText(component.background), component.background.isValid());
    put("pen", colorText(component.penColor), component.penColor != defaults.penColor);
    // A width of 0 differs from the default and is therefore written, which keeps "no border"
    // apart from "not given". The reader fills in its own literal 0.2 for a missing key, so the
    // default in Component cannot change alone.
    put("penWidth", component.penWidth, component.penWidth != defaults.penWidth);
    // Written for lines only; on another type a position other than the first is dropped and reads
    // back as "top". The shape, variable and calc keys follow the same pattern.
    put("line", lineNames.at(int(component.linePosition)), component.type == ComponentType::Line);
    put("shape", shapeNames.at(int(component.shape)), component.type == ComponentType::Shape);
    // JSON has no binary values, so the picture goes in as Base64 text, about a third larger than
    // the bytes.
    put("image", QString::fromLatin1(component.image.toBase64()), !component.image.isEmpty());
    put("keepAspect", component.keepAspect, !component.keepAspect);
    put("variable", systemVariableNames.at(int(component.systemVariable)),
        component.type == ComponentType::SystemVariable);
    put("calc", calcNames.at(int(component.calc)), component.type == ComponentType::Variable);
    put("reset", component.resetGroup, !component.resetGroup.isEmpty());
    // The subreport is embedded as a complete layout object without a header line, so it shares
    // the format version of the outer layout.
    if (component.subreport)
        object.insert(QStringLiteral("subreport"), writeLayoutObject(*component.subreport));
    put("masterField", component.masterField, !component.masterField.isEmpty());
    put("linkField", component.linkField, !component.linkField.isEmpty());
    if (!component.children.isEmpty()) {
        QJsonArray children;
        for (const Component &child : component.children)
            children.append(writeComponent(child));
        object.insert(QStringLiteral("children"), children);
    }
    return object;
}

// The type written is the one of the band's place in the layout, which is what the reader checks.
QJsonObject writeBand(const Band &band, BandType place)
{
    QJsonArray components;
    for (const Component &component : band.components)
        components.append(writeComponent(component));
    QJsonObject object { { QStringLiteral("type"), bandTypeName(place) }, { QStringLiteral("name"), band.name },
        { QStringLiteral("height"), band.height }, { QStringLiteral("components"), components } };
    if (!band.visible)
        object.insert(QStringLiteral("visible"), false);
    if (!band.beforePrint.isEmpty())
        object.insert(QStringLiteral("beforePrint"), band.beforePrint);
    return object;
}

QJsonObject writeLayoutObject(const Layout &layout)
{
    const PageSetup &page = layout.page;
    QJsonArray groups;
    // The array keeps the order of the list, which carries the nesting from the outermost group
    // inwards.
    for (const Group &group : layout.groups) {
        QJsonObject object { { QStringLiteral("name"), group.name }, { QStringLiteral("field"), group.field },
            { QStringLiteral("newPage"), group.newPage }, { QStringLiteral("keepTogether"), group.keepTogether },
            { QStringLiteral("header"), writeBand(group.header, BandType::GroupHeader) },
            { QStringLiteral("footer"), writeBand(group.footer, BandType::GroupFooter) } };
        if (!group.beforePrint.isEmpty())
            object.insert(QStringLiteral("beforePrint"), group.beforePrint);
        if (group.reprintHeader)
            object.insert(QStringLiteral("reprintHeader"), true);
        groups.append(object);
    }
    // The margins are an array without keys, so their order of left, top, right, bottom is part of
    // the format; the reader takes them by index.
    return QJsonObject {
        { QStringLiteral("name"), layout.name },
        { QStringLiteral("pipeline"), layout.pipeline },
        { QStringLiteral("page"),
            QJsonObject { { QStringLiteral("width"), page.size.width() },
                { QStringLiteral("height"), page.size.height() },
                { QStringLiteral("margins"),
                    QJsonArray {
                        page.margins.left(), page.margins.top(), page.margins.right(), page.margins.bottom() } } } },
        { QStringLiteral("title"), writeBand(layout.title, BandType::Title) },
        { QStringLiteral("pageHeader"), writeBand(layout.pageHeader, BandType::PageHeader) },
        { QStringLiteral("detail"), writeBand(layout.detail, BandType::Detail) },
        { QStringLiteral("summary"), writeBand(layout.summary, BandType::Summary) },
        { QStringLiteral("pageFooter"), writeBand(layout.pageFooter, BandType::PageFooter) },
        { QStringLiteral("groups"), groups },
    };
}

// Reads the JSON description, checking every value it takes; the first fault ends the reading.
class Reader
{
public:
    // The main layout has depth 0. A subreport gets the depth of the component holding it plus 1,
    // so depth 8 is still read and 9 fails.
    Layout layout(const QJsonObject &object, int depth)
    {
        if (depth > maximumDepth)
            fail(QStringLiteral("sub-relatórios encaixados demais"));
        Layout result;
        result.name = text(object, "name");
        result.pipeline = text(object, "pipeline");
        const QJsonObject page = child(object, "page");
        result.page.size = QSizeF(number(page, "width", 10), number(page, "height", 10));
        // A missing or wrongly typed value turns into an empty array here and is caught by the
        // test for four entries.
        const QJsonArray margins = page.value(QStringLiteral("margins")).toArray();
        if (margins.size() != 4)
            fail(QStringLiteral("margens da página"));
        double values[4];
        for (int i = 0; i < 4; ++i)
            values[i] = checkedNumber(margins.at(i), QStringLiteral("margens da página"), 0);
        result.page.margins = QMarginsF(values[0], values[1], values[2], values[3]);
        // Equality fails too, since it leaves no room to print: on a width of 210, margins of 105
        // and 105 are refused.
        if (values[0] + values[2] >= result.page.size.width() || values[1] + values[3] >= result.page.size.height())
            fail(QStringLiteral("margens maiores que a página"));
        // All five bands must be present, even those that print nothing, because child() fails on
        // a missing key.
        result.title = band(child(object, "title"), BandType::Title, depth);
        result.pageHeader = band(child(object, "pageHeader"), BandType::PageHeader, depth);
        result.detail = band(child(object, "detail"), BandType::Detail, depth);
        result.summary = band(child(object, "summary"), BandType::Summary, depth);
        result.pageFooter = band(child(object, "pageFooter"), BandType::PageFooter, depth);
        // A missing key reads as no groups, but each group present needs both its header and its
        // footer.
        for (const QJsonValue &value : array(object, "groups")) {
            const QJsonObject groupObject = value.toObject();
            Group group;
            group.name = text(groupObject, "name");
            group.field = text(groupObject, "field");
            group.newPage = flag(groupObject, "newPage", false);
            group.keepTogether = flag(groupObject, "keepTogether", false);
            group.reprintHeader = flag(groupObject, "reprintHeader", false);
            group.beforePrint = text(groupObject, "beforePrint");
            group.header = band(child(groupObject, "header"), BandType::GroupHeader, depth);
            group.footer = band(child(groupObject, "footer"), BandType::GroupFooter, depth);
            result.groups.append(group);
        }
        return result;
    }

    // Static, so that readLayout() can report a fault before it has a reader. It does not return,
    // which lets the checks go on without an else branch.
    [[noreturn]] static void fail(const QString &what)
    {
        throw ReportError(QStringLiteral("O layout armazenado é inválido (%1).").arg(what));
    }

private:
    Band band(const QJsonObject &object, BandType expected, int depth)
    {
        Band result;
        result.type = expected;
        // The stored type repeats what the key already says, so a detail band placed under "title"
        // is noticed instead of being read as a title.
        if (text(object, "type") != bandTypeName(expected))
            fail(QStringLiteral("banda fora do lugar"));
        result.name = text(object, "name");
        result.height = number(object, "height", 0);
        result.visible = flag(object, "visible", true);
        result.beforePrint = text(object, "beforePrint");
        // The depth is passed on unchanged: a band is no level of nesting of its own.
        for (const QJsonValue &value : array(object, "components"))
            result.components.append(component(value.toObject(), depth));
        return result;
    }

    Component component(const QJsonObject &object, int depth)
    {
        // The count runs over the whole reading, children and subreports included, so many small
        // nested layouts cannot add up past the limit.
        if (++m_components > 100000)
            fail(QStringLiteral("componentes demais"));
        Component result;
        const QString type = text(object, "type");
        bool known = false;
        // Relies on Label being the first enumerator and Subreport the last; a type added outside
        // that span would be written but not recognised here.
        for (int t = int(ComponentType::Label); t <= int(ComponentType::Subreport); ++t) {
            if (componentTypeName(ComponentType(t)) == type) {
                result.type = ComponentType(t);
                known = true;
            }
        }
        if (!known)
            fail(QStringLiteral("tipo de componente desconhecido \"%1\"").arg(type));
        result.name = text(object, "name");
        // A position may be negative, for a component that starts left of or above its band, but a
        // size may not.
        result.rect = QRectF(number(object, "x", -maximumMillimetres), number(object, "y", -maximumMillimetres),
            number(object, "width", 0), number(object, "height", 0));
        result.visible = flag(object, "visible", true);
        result.text = text(object, "text");
        result.pipeline = text(object, "pipeline");
        result.field = text(object, "field");
        result.mask = text(object, "mask");
        const QJsonObject font = child(object, "font");
        result.font.family = text(font, "family");
        result.font.size = number(font, "size", 1);
        result.font.bold = flag(font, "bold", false);
        result.font.italic = flag(font, "italic", false);
        result.font.underline = flag(font, "underline", false);
        result.font.color = color(font, "color", Qt::black);
        const QString horizontal = text(object, "align");
        const QString vertical = text(object, "valign");
        // A missing or unknown word falls back to left, and to top below, where choice() would
        // fail on an unknown one.
        Qt::Alignment alignment = horizontal == u"right" ? Qt::AlignRight
            : horizontal == u"center"                    ? Qt::AlignHCenter
            : horizontal == u"justify"                   ? Qt::AlignJustify
                                                         : Qt::AlignLeft;
        alignment |= vertical == u"bottom" ? Qt::AlignBottom : vertical == u"center" ? Qt::AlignVCenter : Qt::AlignTop;
        result.alignment = alignment;
        result.wordWrap = flag(object, "wordWrap", false);
        result.stretch = flag(object, "stretch", false);
        result.computed = text(object, "computed");
        result.shiftWithBand = flag(object, "shiftWithBand", false);
        result.stretchWithBand = flag(object, "stretchWithBand", false);
        result.keepTogether = flag(object, "keepTogether", false);
        result.background = color(object, "background", QColor());
        result.penColor = color(object, "pen", Qt::black);
        // number() has no fallback and fails on a missing key, so the key is tested first.
        result.penWidth = object.contains(QStringLiteral("penWidth")) ? number(object, "penWidth", 0) : 0.2;
        // A missing key gives index 0, which is the first enumerator and also the default of the
        // member.
        result.linePosition = LinePosition(choice(object, "line", lineNames));
        result.shape = ShapeType(choice(object, "shape", shapeNames));
        const QString image = text(object, "image");
        if (!image.isEmpty()) {
            // With this option a stray character makes the decoding fail; by default Qt would skip
            // it and yield a damaged picture.
            auto decoded = QByteArray::fromBase64Encoding(image.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded)
                fail(QStringLiteral("imagem do componente \"%1\"").arg(result.name));
            result.image = *decoded;
        }
        result.keepAspect = flag(object, "keepAspect", true);
        result.systemVariable = SystemVariableType(choice(object, "variable", systemVariableNames));
        result.calc = CalcType(choice(object, "calc", calcNames));
        result.resetGroup = text(object, "reset");
        // The same reader goes on into the subreport, which keeps the component count running.
        // Once the key is there, its value must be an object.
        if (object.contains(QStringLiteral("subreport")))
            result.subreport = std::make_shared<const Layout>(layout(child(object, "subreport"), depth + 1));
        result.masterField = text(object, "masterField");
        result.linkField = text(object, "linkField");
        // Tested here because component() does not check its own depth. At depth 8 the mere
        // presence of the key fails, even with an empty array.
        if (depth + 1 > maximumDepth && object.contains(QStringLiteral("children")))
            fail(QStringLiteral("regiões encaixadas demais"));
        for (const QJsonValue &value : array(object, "children"))
            result.children.append(component(value.toObject(), depth + 1));
        return result;
    }

    static QString text(const QJsonObject &object, const char *key)
    {
        const QJsonValue value = object.value(QLatin1String(key));
        // Only a missing key counts as empty, matching the writer, which leaves out many empty
        // texts. A JSON null is a present value of the wrong type and fails.
        if (value.isUndefined())
            return {};
        if (!value.isString())
            fail(QString::fromLatin1(key));
        return value.toString();
    }

    static bool flag(const QJsonObject &object, const char *key, bool fallback)
    {
        const QJsonValue value = object.value(QLatin1String(key));
        if (value.isUndefined())
            return fallback;
        if (!value.isBool())
            fail(QString::fromLatin1(key));
        return value.toBool();
    }

    static double checkedNumber(const QJsonValue &value, const QString &what, double minimum)
    {
        // A missing key arrives as an undefined value and fails here as well, so numbers are
        // required unless the caller tests for the key.
        if (!value.isDouble())
            fail(what);
        const double number = value.toDouble();
        // The finite test stands on its own because NaN compares false with both limits and would
        // otherwise pass.
        if (!std::isfinite(number) || number < minimum || number > maximumMillimetres)
            fail(what);
        return number;
    }

    static double number(const QJsonObject &object, const char *key, double minimum)
    {
        return checkedNumber(object.value(QLatin1String(key)), QString::fromLatin1(key), minimum);
    }

    static QColor color(const QJsonObject &object, const char *key, const QColor &fallback)
    {
        const QString name = text(object, key);
        // For the background the fallback is an invalid colour, which means transparent, so
        // leaving the key out keeps that meaning.
        if (name.isEmpty())
            return fallback;
        const QColor result = QColor::fromString(name);
        if (!result.isValid())
            fail(QString::fromLatin1(key));
        return result;
    }

    static int choice(const QJsonObject &object, const char *key, const QStringList &names)
    {
        const QString name = text(object, key);
        if (name.isEmpty())
            return 0;
        // The comparison is exact, case included.
        const qsizetype index = names.indexOf(name);
        if (index < 0)
            fail(QString::fromLatin1(key));
        return int(index);
    }

    static QJsonObject child(const QJsonObject &object, const char *key)
    {
        const QJsonValue value = object.value(QLatin1String(key));
        // Unlike text() and array(), this has no empty result for a missing key; callers with an
        // optional object test for the key beforehand.
        if (!value.isObject())
            fail(QString::fromLatin1(key));
        return value.toObject();
    }

    static QJsonArray array(const QJsonObject &object, const char *key)
    {
        const QJsonValue value = object.value(QLatin1String(key));
        if (value.isUndefined())
            return {};
        if (!value.isArray())
            fail(QString::fromLatin1(key));
        // Checked for all entries up front, because toObject() on another kind of value would
        // quietly give an empty object in the callers' loops.
        for (const QJsonValue &item : value.toArray()) {
            if (!item.isObject())
                fail(QString::fromLatin1(key));
        }
        return value.toArray();
    }

    int m_components = 0;
};

} // namespace

StoredFormat storedFormat(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return StoredFormat::Empty;
    // Any bytes that are not empty and lack the prefix count as foreign. The space belongs to the
    // test, so a longer word that merely begins with the magic word does not match.
    return bytes.startsWith(QByteArray(layoutMagic) + ' ') ? StoredFormat::Native : StoredFormat::Foreign;
}

QByteArray writeLayout(const Layout &layout)
{
    // The version stands outside the JSON, so it can be judged before the content is parsed.
    return header() + QJsonDocument(writeLayoutObject(layout)).toJson(QJsonDocument::Indented);
}

Layout readLayout(const QByteArray &bytes)
{
    switch (storedFormat(bytes)) {
    case StoredFormat::Empty:
        throw ReportError(QStringLiteral("Não há layout armazenado."));
    case StoredFormat::Foreign:
        throw ReportError(QStringLiteral(
            "O layout armazenado é de outro formato e não pode ser exibido nem alterado por este programa."));
    case StoredFormat::Native:
        break;
    }
    // Tested before the parse, so that oversized input costs no parsing.
    if (bytes.size() > maximumBytes)
        Reader::fail(QStringLiteral("tamanho"));
    const qsizetype lineEnd = bytes.indexOf('\n');
    if (lineEnd < 0)
        Reader::fail(QStringLiteral("cabeçalho"));
    bool ok = false;
    // The offset holds only while layoutMagic is a character array: its sizeof then counts the
    // closing zero byte, which makes it the length of the word plus the space after it. Trimming
    // also removes a carriage return before the newline.
    const int version
        = bytes.mid(qsizetype(sizeof(layoutMagic)), lineEnd - qsizetype(sizeof(layoutMagic))).trimmed().toInt(&ok);
    // Covers text that is no number, a number too large for int, and zero or less.
    if (!ok || version < 1)
        Reader::fail(QStringLiteral("cabeçalho"));
    // Equal and lower versions go on to the same reader, so a change of format must keep older
    // layouts readable there or branch on the version.
    if (version > layoutFormatVersion) {
        throw ReportError(QStringLiteral("O layout armazenado foi gravado por uma versão mais nova do programa "
                                         "(formato %1) e não pode ser lido.")
                              .arg(version));
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes.mid(lineEnd + 1), &error);
    // Valid JSON whose top level is an array is refused too, since the layout is an object.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        Reader::fail(QStringLiteral("conteúdo truncado ou corrompido"));
    // A fresh reader for each call starts the component count at 0.
    Reader reader;
    return reader.layout(document.object(), 0);
}

} // namespace platform::report

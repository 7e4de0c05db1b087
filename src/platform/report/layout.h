#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>

namespace platform::report {

// A font as a layout names it; the family is mapped to an installed one when the report is drawn.
struct FontSpec
{
    QString family = QStringLiteral("Arial");
    double size = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;

    friend bool operator==(const FontSpec &, const FontSpec &) = default;
};

enum class ComponentType {
    Label, // fixed text
    DataText, // one field of a pipeline
    Memo, // text or field, word-wrapped, may stretch its band
    Image, // embedded picture or a picture field
    Line,
    Shape,
    Region, // holds other components
    SystemVariable, // page number, page count, date, time
    Variable, // sum or count of a field; in a title or group header, of the rows that follow
    Subreport, // a child layout printed from its place in the band, several side by side
};

enum class SystemVariableType { PageNumber, PageCount, PageNumberOfCount, Date, Time, DateTime };
enum class CalcType { Sum, Count };
enum class ShapeType { Rectangle, RoundRect, Ellipse };
enum class LinePosition { Top, Bottom, Left, Right };

class Layout;

// Everything a band shows. Which members matter depends on the type; positions and sizes in millimetres,
// relative to the band (or to the region holding it).
struct Component
{
    ComponentType type = ComponentType::Label;
    QString name;
    QRectF rect;
    bool visible = true;

    QString text; // labels and memos
    QString pipeline;
    QString field;
    QString mask; // number or date mask, as the layouts write them ("#,0.00;-#,0.00", "dd/mm/yyyy")
    FontSpec font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop; // AlignJustify for full-justified memos
    bool wordWrap = false;
    bool stretch = false; // the band grows to show the whole memo
    QColor background; // invalid: transparent
    QString computed; // name of the report's text hook that gives the text each time it prints

    // When the band grows (a stretching memo): the component moves down with the band's bottom, or grows to it.
    bool shiftWithBand = false;
    bool stretchWithBand = false;

    // Lines and shapes; also the border of a region.
    QColor penColor = Qt::black;
    double penWidth = 0.2; // millimetres; 0: no border
    LinePosition linePosition = LinePosition::Top;
    ShapeType shape = ShapeType::Rectangle;

    QByteArray image; // embedded picture (PNG, JPEG ...), when no field gives it
    bool keepAspect = true;

    SystemVariableType systemVariable = SystemVariableType::PageNumber;
    CalcType calc = CalcType::Sum;
    QString resetGroup; // variables: the group whose start resets them; empty: the whole report

    std::shared_ptr<const Layout> subreport; // replaced, never changed in place
    QString masterField; // subreport rows: field of the subreport's pipeline ...
    QString linkField; // ... equal to this field of the main pipeline's current row
    bool keepTogether = false; // subreports: the band and its subreport's rows start on one page when they fit

    QList<Component> children; // regions
};

enum class BandType { Title, PageHeader, GroupHeader, GroupFooter, Detail, Summary, PageFooter };

struct Band
{
    BandType type = BandType::Detail;
    QString name;
    double height = 0; // millimetres; a band of height 0 without components prints nothing
    bool visible = true;
    QList<Component> components;
    QString beforePrint; // name of the report's hook run before each print of the band
};

// A break on a field of the main pipeline: the header before each run of equal values, the footer after it.
struct Group
{
    QString name;
    QString field;
    bool newPage = false; // each run but the first starts on a new page
    bool keepTogether = false; // a run that fits on one page is not split
    bool reprintHeader = false; // the header repeats at the top of each further page of the run
    Band header;
    Band footer;
    QString beforePrint; // name of the report's hook run at the start of each run, before its header
};

struct PageSetup
{
    QSizeF size { 210, 297 }; // millimetres, A4 portrait
    QMarginsF margins { 6.35, 6.35, 6.35, 6.35 }; // left, top, right, bottom
};

// A report layout: page, bands over the rows of the main pipeline, groups. Bands and components are found by
// name without regard to case, as the print routines address them.
class Layout
{
public:
    QString name;
    QString pipeline; // the main pipeline: one detail band per row
    PageSetup page;
    Band title { BandType::Title, QStringLiteral("Title") };
    Band pageHeader { BandType::PageHeader, QStringLiteral("Header") };
    Band detail { BandType::Detail, QStringLiteral("Detail") };
    Band summary { BandType::Summary, QStringLiteral("Summary") };
    Band pageFooter { BandType::PageFooter, QStringLiteral("Footer") };
    QList<Group> groups; // outermost first

    // Every band in print order: title, page header, group headers, detail, group footers, summary, page footer.
    QList<Band *> bands();
    QList<const Band *> bands() const;

    Band *band(const QString &name);
    const Band *band(const QString &name) const;
    Component *component(const QString &name);
    const Component *component(const QString &name) const;
    // The band that holds a component (directly or in a region); nullptr when there is none.
    Band *bandOf(const QString &componentName);

    // Shows or hides a band or a component; false when neither exists.
    bool setVisible(const QString &name, bool visible);
    // Caption of a label or memo; false when there is none of that name.
    bool setText(const QString &name, const QString &text);
    QString text(const QString &name) const;

    // The names of the hooks the layout and its subreports use, each once.
    QStringList hookNames() const;
};

// A layout that cannot be used: unreadable, of another format, inconsistent, or not matching the data.
class ReportError : public std::runtime_error
{
public:
    explicit ReportError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

QString bandTypeName(BandType type);

// Components of built-in layouts: a text-showing component of a type with its font size and weight, a label with its
// caption, a data text of a field of the main pipeline, a horizontal line across a width.
Component textComponent(
    ComponentType type, const QString &name, const QRectF &rect, double fontSize, bool bold = false);
Component labelComponent(
    const QString &name, const QString &caption, const QRectF &rect, double fontSize, bool bold = false);
Component fieldComponent(
    const QString &name, const QString &field, const QRectF &rect, double fontSize, bool bold = false);
Component lineComponent(const QString &name, double top, double width);
QString componentTypeName(ComponentType type);

} // namespace platform::report

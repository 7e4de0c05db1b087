#pragma once

#include "document.h"
#include "engine.h"
#include "layout.h"

#include <QByteArray>
#include <QString>

namespace platform::report {

// A report as a form or data module owns it: a name (the key of its stored layouts), the layout built in code,
// the layout it holds now (the built-in one or one loaded from storage), and the pipelines it prints.
class Report
{
public:
    explicit Report(QString name = QStringLiteral("Relatorio"), Layout builtIn = {});

    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    // What a reader calls the report (its printed title): the preview window and its PDF are named after it.
    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    // The name its PDF is proposed under: what tells this print apart from the others of its kind (model, area or
    // quadro, entity, period); the title when none was given.
    QString documentName() const { return m_documentName.isEmpty() ? m_title : m_documentName; }
    void setDocumentName(const QString &name) { m_documentName = name; }

    Layout &layout() { return m_layout; }
    const Layout &layout() const { return m_layout; }
    void setLayout(const Layout &layout) { m_layout = layout; }
    const Layout &builtInLayout() const { return m_builtIn; }
    // Replaces the built-in layout and the current one.
    void setBuiltInLayout(const Layout &layout);
    // Back to the built-in layout.
    void restoreBuiltInLayout() { m_layout = m_builtIn; }

    // The current layout in stored form, and a stored layout made current (ReportError when it cannot be read or
    // names a hook that this report does not give: the current layout stays).
    QByteArray saveLayout() const;
    void loadLayout(const QByteArray &bytes);

    // The file the layout was last saved to or loaded from; empty when none.
    QString templateFileName() const { return m_templateFileName; }
    void setTemplateFileName(const QString &fileName) { m_templateFileName = fileName; }

    Pipelines &pipelines() { return m_pipelines; }
    const Pipelines &pipelines() const { return m_pipelines; }
    // The hooks and computed texts that the report's owner gives, by the names layouts use.
    Hooks &hooks() { return m_hooks; }
    const Hooks &hooks() const { return m_hooks; }

    // Prints the current layout over the pipelines, with the report's hooks.
    Document render(RenderOptions options = {}) const;
    // The layout as it looks, for a preview while designing: closed pipelines print as empty.
    Document renderLayout(RenderOptions options = {}) const;

private:
    QString m_name;
    QString m_title;
    QString m_documentName;
    Layout m_builtIn;
    Layout m_layout;
    Pipelines m_pipelines;
    Hooks m_hooks;
    QString m_templateFileName;
};

} // namespace platform::report

#pragma once

#include "relationships/listacontaskavo.h"

#include "platform/report/report.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace relationships {

class GradeRelacionamento;

// The court sequence picker: modeless; "&OK" hands the picked sequence to whoever listens and stays open.
class TFrmSequenciaKAVO : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmSequenciaKAVO(core::Tdm &central, QWidget *parent = nullptr);
    ~TFrmSequenciaKAVO() override;

    QLineEdit *edPesquisa = nullptr;
    GradeRelacionamento *DBGrid1 = nullptr;
    QLabel *Status = nullptr;
    QPushButton *BtnOK = nullptr;
    QPushButton *BtnVoltar = nullptr;
    CourtSequenceList &lista() { return m_lista; }

Q_SIGNALS:
    void escolhido(int sequencia);

private:
    CourtSequenceList m_lista;
};

// The court fund-source picker, modal: the caller reads codigo() after the OK result.
class TFLFonte : public QDialog
{
    Q_OBJECT

public:
    explicit TFLFonte(core::Tdm &central, QWidget *parent = nullptr);
    ~TFLFonte() override;

    GradeRelacionamento *DBGrid1 = nullptr;
    QPushButton *BtnOK = nullptr;
    QPushButton *BtnVoltar = nullptr;
    platform::data::ClientDataSet &lista() { return m_fontes; }
    QString codigo() const;

private:
    platform::data::ClientDataSet m_fontes { QStringLiteral("cdsXML") };
};

// The court item picker (Tag 1 revenue, else expense), modal; also prints the list.
class TFLReceita : public QDialog
{
    Q_OBJECT

public:
    // The caller's settings: the initial code text and whether Enter and double-click choose.
    TFLReceita(core::Tdm &central, int tag, const QString &CodRe = {}, bool DEVOLVE = false, QWidget *parent = nullptr);
    ~TFLReceita() override;

    QLabel *lblTitulo = nullptr;
    QLineEdit *edPesquisa = nullptr;
    QLineEdit *EdDescr = nullptr;
    GradeRelacionamento *DBGrid1 = nullptr;
    QLabel *Status = nullptr;
    QPushButton *BtnImprimir = nullptr;
    QPushButton *BtnOK = nullptr;
    QPushButton *BtnVoltar = nullptr;
    CourtItemList &lista() { return m_lista; }
    platform::report::Report &relatorio() { return m_relatorio; }
    // Sets the title of the printed list and binds it to the filtered rows.
    void preparaImpressao();

protected:
    // Opened by the main window, the picker learns its kind from its Tag (1 revenue, 2 expense) before it shows.
    void showEvent(QShowEvent *event) override;

private:
    void pesquisa();

    CourtItemList m_lista;
    platform::report::Report m_relatorio;
};

} // namespace relationships

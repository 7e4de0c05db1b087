#pragma once

#include "imagelist.h"

#include "reports/d277/anexos277.h"
#include "reports/infra/gui/annexlauncher.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace controls {
class RadioGroup;
class TAkDateEdit;
} // namespace controls
namespace core {
class Tdm;
class TDmPermissao;
} // namespace core

namespace reports::d277 {

// The Deliberation-277 annex launcher: the court's models of the exercise and the older annexes. It fixes the
// period, the entity (or the consolidation of all) and the signature mode, then opens a model, hands the entity a
// copy of the court's template, or opens an older annex. The models read the context of the last action from its
// public fields while they print.
//
// A report row's class is created through the screen registry: a QDialog is shown modally, any other screen is
// asked to print through its invokable Imprimir(); "Alterar Layout" calls an option form's layout button or the
// screen's invokable AlterarLayout(). Before that the screen gets the row's values as properties (DELIB and Delib,
// TIPO_QUADRO, AssPadraoModeloDelib277, CodEmp, DATAJan, DATADez, AnoAtual, DataRef, DtInicio, DtFim, RegiaoESQ,
// RegiaoCEN, RegiaoDIR, RgAssinaturas); a model option form of the common base gets them in its fields.
class TfrmQZ_ANEXOS : public infra::AnnexLauncher, public ContextoAnexos277
{
    Q_OBJECT

public:
    explicit TfrmQZ_ANEXOS(core::Tdm &dm, QWidget *parent = nullptr);
    ~TfrmQZ_ANEXOS() override;

    QComboBox *CbMesMun = nullptr;
    QPushButton *btnAssinaturas = nullptr;
    QWidget *ts277_2025 = nullptr;
    QWidget *ts277_2024 = nullptr;
    QWidget *TsOutros = nullptr;
    QTreeWidget *List277_2025 = nullptr;
    QTreeWidget *List277_2024 = nullptr;
    QTreeWidget *ListOutros = nullptr;
    QPushButton *BtnLayout2025 = nullptr;
    QPushButton *BtnImprimir277_2025 = nullptr;
    QPushButton *BtnLayout = nullptr;
    QPushButton *BtnImprimir277_2019 = nullptr;
    QPushButton *RzBitBtn1 = nullptr;
    // The rows' pictures: 0 a printed report, 3 a word-processor document, 5 a spreadsheet.
    controls::ImageList *ImageList1 = nullptr;

    // Opens a file with the desktop's application for its type (the templates' copies).
    std::function<bool(const QString &)> abreDocumento;

    QString Retorna_Entidade(const QString &Campo, int Entidade);

    void FormShow() override;
    void CboEntChange() override;
    void BtnImprimir277_2025Click();
    void BtnImprimir277_2019Click();
    void ListOutrosClick();
    void BtnLayout2025Click();
    void BtnLayoutClick();
    void BtnAssinaturasClick();
    void RzBitBtn1Click();

    void AbrirModeloPadrao(const QString &arquivo);
    void AbrirModeloWord(const QString &arquivo);
    void AbrirModeloExcelAssinado(const QString &arquivo);

    const QList<LinhaAnexo277> &linhas(QTreeWidget *lista) const;

protected:
    void listClicked(QTreeWidget *lista) override;
    bool listEntered(QTreeWidget *lista) override;
    // A double click on a model row prints it as its tab's "Imprimir".
    void listDoubleClicked(QTreeWidget *lista) override;

private:
    void preencheLista(QTreeWidget *lista, const QList<LinhaAnexo277> &linhas);
    // Steps shared by every action: the period, its texts and the entity; false when a date is missing.
    bool preparaAcao();
    // The signature check of a row: false when the action must stop.
    bool verificaAssinaturas(int tipo);
    void imprime(QTreeWidget *lista);
    void alteraLayout(QTreeWidget *lista, QPushButton *imprimir);
    bool temPermissao(const LinhaAnexo277 &linha);
    void abreRelatorio(const LinhaAnexo277 &linha);
    void entregaValores(QWidget *tela, const LinhaAnexo277 &linha);
    int linhaSelecionada(QTreeWidget *lista) const;
    // The entity's copy of a template, made when missing, filled with the signatories when `assinada`, and opened.
    void abreCopia(const QString &arquivo, bool assinada);

    QList<LinhaAnexo277> m_linhas2025;
    QList<LinhaAnexo277> m_linhas2024;
    QList<LinhaAnexo277> m_outros;
};

// The launcher open in the main window, if any.
extern QPointer<TfrmQZ_ANEXOS> frmQZ_ANEXOS;

// A screen of a report row that prints at once (no option form).
class TImpressaoModelo277 : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;
    Q_INVOKABLE virtual void Imprimir() = 0;
    Q_INVOKABLE virtual void AlterarLayout() = 0;
};

} // namespace reports::d277

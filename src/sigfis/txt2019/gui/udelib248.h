#pragma once

#include "sigfis/txt2019/udmdelib248.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class Tfrmaguarde;

namespace core {
class Tdm;
class TDmPermissao;
} // namespace core
namespace platform::data {
class Dataset;
}

namespace sigfis::txt2019 {

// "Preencher Planilhas Deliberação 248": the court's spreadsheet file, the entity and one button per inciso.
class TFrmDelib248 : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmDelib248(core::Tdm &dm, QWidget *parent = nullptr);
    ~TFrmDelib248() override;

    // Seams for tests: the file dialog (empty: cancelled), the entity look-up (false: cancelled) and the desktop's
    // opener of the filled workbook.
    std::function<QString()> escolheArquivo;
    std::function<bool(platform::data::Dataset *&escolhido)> localizaEmpresa;
    std::function<bool(const QString &caminho)> abrePlanilha;

    QLabel *PnTitulo;
    QLineEdit *EdtLocal;
    QPushButton *spArquivo;
    QLineEdit *edEmpresa;
    QPushButton *btnEntidade;
    QLabel *lblNome;
    QPushButton *BtnInciso1, *BtnInciso4, *BtnInciso5, *BtnInciso6, *btncancel;

    std::unique_ptr<core::TDmPermissao> _DmPermissao;
    std::unique_ptr<TDmDelib248> _DmDelib248;

    void spArquivoClick();
    void btnEntidadeClick();
    void edEmpresaExit();
    void BtnInciso1Click() { PreenchePlanilha(QStringLiteral("I")); }
    void BtnInciso4Click() { PreenchePlanilha(QStringLiteral("IV")); }
    void BtnInciso5Click() { PreenchePlanilha(QStringLiteral("V")); }
    void BtnInciso6Click() { PreenchePlanilha(QStringLiteral("VI")); }
    void btncancelClick() { close(); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void PreenchePlanilha(const QString &Inciso);

    core::Tdm &m_dm;
    std::unique_ptr<Tfrmaguarde> m_aguarde;
};

void registerScreensDelib248();

} // namespace sigfis::txt2019

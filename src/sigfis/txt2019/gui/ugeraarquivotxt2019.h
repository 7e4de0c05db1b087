#pragma once

#include "sigfis/frame/gui/generatorscreen.h"
#include "sigfis/txt2019/regrasgerador2019.h"
#include "sigfis/txt2019/udmgeral2019.h"

#include <array>
#include <functional>
#include <memory>

class QIdentityProxyModel;

namespace sigfis::txt2019 {

// "Gerar Arquivos para o SIGFIS", 2019 layout: the choices, their checks, the TXT run of the program-wide data
// module, the status of each file, the error list with its filters and print, the SQL of the run in debug mode,
// the list of the files generated and the opening of a file in the text editor.
class TfrmGeraArquivoTXT2019 : public GeneratorScreenWithView<IGeraArquivoTxtView>
{
    Q_OBJECT

public:
    TfrmGeraArquivoTXT2019(core::Tdm &dm, TdmGeral_2019 &dmGeral, QWidget *parent = nullptr);
    ~TfrmGeraArquivoTXT2019() override;

    void BtnGeraArqClick();
    void BtnGeraXLSClick();
    void BitPararClick();
    void BtnImportarClick();
    void BtnVisualizarClick();
    void BtnAbrirClick();
    void BtnEntidadeClick();
    void EdEmpresaExit();
    void BtnDestinoClick();
    void EdDestinoExit();
    void CheckBoxTXTClick();
    void MontaListaArquivos();
    void ComboFiltroErroChange();
    void LstArqsDblClick(int linha);
    void GravaINI() override;
    void LeINI();
    void PreencheFiltroTela();

    // Seams for tests (beside the base's folder dialog and look-ups): the text window and the start of the editor.
    std::function<void(const QString &texto)> mostraLista;
    std::function<bool(const QString &programa, const QString &arquivo)> iniciaEditor;

    // The layout's controls (the common ones are the base's parts).
    QLabel *LblArquivo;
    QWidget *TabGeracao;
    QPushButton *BtnGeraArq, *BtnGeraXLS, *BtnImportar;
    QCheckBox *ChValidar;
    std::array<QCheckBox *, quantidadeGrupos> Grupos;
    QTableView *LstArqs;
    QProgressBar *GParte, *GTodos;

    // The generator view (beside what the base shows).
    bool arquivoMarcado(const QString &nomeMaiusculo) const override;
    void tituloArquivo(const QString &titulo) override;
    void mostraAguarde(const QString &texto) override;
    void limpaArquivosComErro() override;
    void desabilitaBotoes() override;
    void progresso() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    // Enter, Down and Up move between the inputs; a key in the error grid shows its cell; closing the program
    // during a run stops the run first.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString prefixoTitulo() const override;
    void leEscolhas() override;
    void pedeParada() override;
    void AplicaPermissoes() override;
    void AtualizaProgresso();
    void ZeraProgresso();
    void ajustaColunas();
    // Scrolls the status list to the row.
    void mostraLinhaArquivo(int linha);
    QWidget *criaAbaGeracao();
    QList<QCheckBox *> criaGrupos();
    bool recusaEscolhas(bool planilhas);
    bool executa(const std::function<void()> &execucao);
    void mostraPaginaErros();
    void mostraPrimeiraPagina();

    TdmGeral_2019 &m_dmGeral;
    std::unique_ptr<platform::ui::DatasetTableModel> m_modeloArquivos;
    std::unique_ptr<QIdentityProxyModel> m_coresArquivos;
    QString m_pastaGerada;
};

// The program-wide TXT data module, created on first use and kept with the main window; none without one.
TdmGeral_2019 *dmGeral_2019();
// Registers the screen for the main window's button.
void registerScreensTxt2019();

} // namespace sigfis::txt2019

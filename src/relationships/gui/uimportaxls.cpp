#include "uimportaxls.h"

#include "core/config/configuracao.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace relationships {

TfrmImportaXLS::TfrmImportaXLS(core::Tdm &central, QWidget *parent)
    : QDialog(parent)
    , m_importador(central)
{
    setObjectName(QStringLiteral("frmImportaXLS"));
    setWindowTitle(QStringLiteral("Importador XLS para XML"));
    auto *layout = new QVBoxLayout(this);
    auto *arquivos = new QGridLayout;
    arquivos->addWidget(new QLabel(QStringLiteral("Selecione o Arquivo XLS"), this), 0, 0);
    edCaminho = new QLineEdit(this);
    arquivos->addWidget(edCaminho, 0, 1);
    auto *procura = new QToolButton(this);
    procura->setText(QStringLiteral("..."));
    arquivos->addWidget(procura, 0, 2);
    arquivos->addWidget(new QLabel(QStringLiteral("Salvar Arquivo em: "), this), 1, 0);
    edSalvar = new QLineEdit(this);
    arquivos->addWidget(edSalvar, 1, 1);
    auto *pasta = new QToolButton(this);
    pasta->setText(QStringLiteral("..."));
    arquivos->addWidget(pasta, 1, 2);
    layout->addLayout(arquivos);

    auto *tabelas = new QHBoxLayout;
    ckPlano = new QCheckBox(QStringLiteral("Plano de Contas"), this);
    CkReceita = new QCheckBox(QStringLiteral("Receita"), this);
    CkDespesa = new QCheckBox(QStringLiteral("Despesa"), this);
    CkFonte = new QCheckBox(QStringLiteral("Fonte de Recurso"), this);
    for (QCheckBox *caixa : { ckPlano, CkReceita, CkDespesa, CkFonte }) {
        caixa->setEnabled(caixa == CkDespesa);
        tabelas->addWidget(caixa);
    }
    tabelas->addStretch();
    layout->addLayout(tabelas);

    auto *nota = new QLabel(QStringLiteral("Programador responsável: gere os arquivos XML a partir desta planilha e "
                                           "coloque-os na pasta Tabdef compartilhada do servidor de suporte."),
        this);
    nota->setWordWrap(true);
    nota->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    layout->addWidget(nota);
    auto *instrucao = new QLabel(
        QStringLiteral(
            "Para ajustar a importação com novos dados do exercicio será necessário acessar o site do kavo "
            "e copiar as informações de \"Fonte de Recurso\", \"Especificação da Receita e Despesa\" e "
            "\"Plano de Contas\" e inserir no xls \"Plano_de_contas_PCASP_QZ.xls\" que se encontra no "
            "caminho acima descrito. Haverá 4 abas para inserir estas informações separadamente. Feito "
            "isso, salve e importe o XLS para o sistema incluir as novas informações.\n\n"
            "Obs.: Para o Plano de Contas haverá uma coluna chamada \"TIPO\" que deverá ser preenchido com 0 "
            "\"zero\"(Sintética) ou 1 \"um\" (Analitica) pois esta coluna não existe no site do kavo e "
            "precisa ser inserida manualmente pelo usuário."),
        this);
    instrucao->setWordWrap(true);
    layout->addWidget(instrucao);
    ProgressBar = new QProgressBar(this);
    layout->addWidget(ProgressBar);
    LabStatus = new QLabel(this);
    LabStatus->setStyleSheet(QStringLiteral("font-weight: bold;"));
    layout->addWidget(LabStatus);

    auto *botoes = new QHBoxLayout;
    BtnGerar = new QPushButton(QStringLiteral("Gerar Arquivos XML até 2023"), this);
    BtnGerar->setEnabled(false);
    BtnGerar2024 = new QPushButton(QStringLiteral("Gerar Arquivos XML 2024"), this);
    auto *sair = new QPushButton(QStringLiteral("Sai&r"), this);
    for (QPushButton *botao : { BtnGerar, BtnGerar2024, sair }) {
        botao->setAutoDefault(false);
        botoes->addWidget(botao);
    }
    layout->addLayout(botoes);
    StatusBar = new QLabel(this);
    StatusBar->setFrameShape(QFrame::StyledPanel);
    StatusBar->setFixedHeight(StatusBar->sizeHint().height() + 4);
    layout->addWidget(StatusBar);
    resize(640, 460);

    m_importador.mostraStatus = [this](const QString &texto) {
        LabStatus->setText(texto);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    m_importador.mostraLinha = [this](const QString &texto) { StatusBar->setText(texto); };
    m_importador.mostraProgresso = [this](int valor, int maximo) {
        ProgressBar->setMaximum(maximo);
        ProgressBar->setValue(valor);
    };

    connect(procura, &QToolButton::clicked, this, [this] {
        const QString arquivo = QFileDialog::getOpenFileName(
            this, QString(), edCaminho->text(), QStringLiteral("Arquivos do Execel (*.xls *.xlsx)"));
        if (arquivo.isEmpty())
            return;
        edCaminho->setText(arquivo);
        edCaminho->setFocus();
    });
    connect(pasta, &QToolButton::clicked, this, [this] {
        QString escolhida = QFileDialog::getExistingDirectory(this, QString(), edSalvar->text());
        if (escolhida.isEmpty())
            return;
        if (!escolhida.endsWith(u'/'))
            escolhida += u'/';
        edSalvar->setText(escolhida);
    });
    connect(BtnGerar2024, &QPushButton::clicked, this,
        [this] { m_importador.gera2024(edCaminho->text(), edSalvar->text(), CkDespesa->isChecked()); });
    connect(BtnGerar, &QPushButton::clicked, this, [this] {
        m_importador.geraAte2023(edCaminho->text(), edSalvar->text(),
            { ckPlano->isChecked(), CkReceita->isChecked(), CkDespesa->isChecked(), CkFonte->isChecked() });
    });
    connect(sair, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmImportaXLS::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    edCaminho->setText(QStringLiteral("C:/Publico/PlanoDespesaQZ2024.xlsx"));
    edSalvar->setText(core::RetornaCaminho(QStringLiteral("TD")));
}

} // namespace relationships

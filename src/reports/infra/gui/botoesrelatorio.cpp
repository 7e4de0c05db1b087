#include "reports/infra/gui/botoesrelatorio.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace reports::infra {

namespace {

QPushButton *botao(QWidget &form, const QString &texto, const QString &nome)
{
    auto *botao = new QPushButton(texto, &form);
    botao->setObjectName(nome);
    return botao;
}

} // namespace

BotoesRelatorio adicionaBotoesRelatorio(QWidget &form, QBoxLayout &principal, const QString &nomeLayout,
    const QString &nomeImprimir, const QString &nomeCancelar)
{
    const BotoesRelatorio botoes { botao(form, QStringLiteral("&Layout "), nomeLayout),
        botao(form, QStringLiteral("&Imprimir"), nomeImprimir),
        botao(form, QStringLiteral("Cancela&r"), nomeCancelar) };
    auto *linha = new QHBoxLayout;
    linha->addWidget(botoes.layout);
    linha->addStretch();
    linha->addWidget(botoes.imprimir);
    linha->addWidget(botoes.cancelar);
    principal.addLayout(linha);
    return botoes;
}

} // namespace reports::infra

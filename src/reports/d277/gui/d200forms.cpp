#include "d200forms.h"

#include "uqz_anexos.h"

#include "reports/infra/modelo.h"

#include "core/data/sessao.h"
#include "core/helpers/messages.h"
#include "dateedit.h"
#include "platform/ui/dialogs.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports::d277::d200 {

using platform::ui::MessageType;

QLabel *titulo(QDialog *tela, QVBoxLayout *principal, const QString &texto)
{
    tela->setWindowTitle(QStringLiteral("KAVO - QZ"));
    auto *rotulo = new QLabel(texto, tela);
    rotulo->setObjectName(QStringLiteral("PnTitulo"));
    rotulo->setAlignment(Qt::AlignCenter);
    rotulo->setFrameShape(QFrame::Panel);
    rotulo->setMinimumHeight(32);
    QFont fonte = rotulo->font();
    fonte.setBold(true);
    fonte.setPointSizeF(fonte.pointSizeF() * 1.2);
    rotulo->setFont(fonte);
    principal->addWidget(rotulo);
    return rotulo;
}

void periodo(QDialog *tela, QVBoxLayout *principal, controls::TAkDateEdit *&inicio, controls::TAkDateEdit *&fim)
{
    auto *grupo = new QGroupBox(QStringLiteral(" Período "), tela);
    auto *linha = new QHBoxLayout(grupo);
    inicio = new controls::TAkDateEdit(grupo);
    inicio->setObjectName(QStringLiteral("DtInicio"));
    fim = new controls::TAkDateEdit(grupo);
    fim->setObjectName(QStringLiteral("DtFim"));
    linha->addWidget(new QLabel(QStringLiteral("Data Inicial:"), grupo));
    linha->addWidget(inicio);
    linha->addWidget(new QLabel(QStringLiteral("Data Final:"), grupo));
    linha->addWidget(fim);
    linha->addStretch();
    principal->addWidget(grupo);
    if (frmQZ_ANEXOS) {
        inicio->setDateText(frmQZ_ANEXOS->DtInicio->DateText());
        fim->setDateText(frmQZ_ANEXOS->DtFim->DateText());
    }
}

QPushButton *botoes(QDialog *tela, QVBoxLayout *principal, const QString &imprimir)
{
    auto *linha = new QHBoxLayout;
    auto *ok = new QPushButton(imprimir, tela);
    ok->setObjectName(QStringLiteral("BtnImprimir"));
    auto *voltar = new QPushButton(QStringLiteral("&Voltar"), tela);
    voltar->setObjectName(QStringLiteral("btnVoltar"));
    QObject::connect(voltar, &QPushButton::clicked, tela, &QDialog::reject);
    linha->addStretch();
    linha->addWidget(ok);
    linha->addWidget(voltar);
    principal->addStretch();
    principal->addLayout(linha);
    return ok;
}

QCheckBox *caixa(QWidget *dono, const QString &texto, const QString &nome, bool marcada)
{
    auto *c = new QCheckBox(texto, dono);
    c->setObjectName(nome);
    c->setChecked(marcada);
    return c;
}

bool periodoPreenchido(controls::TAkDateEdit *inicio, controls::TAkDateEdit *fim)
{
    if (inicio->DateEmpty() || fim->DateEmpty()) {
        core::ExibeMensagem(
            QStringLiteral("A Data Inicial e Final, devem ser devidamente preenchidas..."), MessageType::Warning);
        inicio->setFocus();
        return false;
    }
    core::DataInicialRel = infra::dataSQL(inicio->DateText());
    core::DataFinalRel = infra::dataSQL(fim->DateText());
    return true;
}

} // namespace reports::d277::d200

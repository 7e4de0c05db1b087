/*
 * Seeds two municipalities whose coordinate limits are stored differently, one as positive
 * magnitudes and one as signed values, and checks the interval texts and range checks that an
 * object of each state derives from them. Blank, unknown and unparsable input follows. A recording
 * dialog stands in for the screen, so a silent refusal can be told from one that comes with an
 * error message.
 */
#include "fixture.h"
#include "recordingdialogs.h"

#include "platform/ui/dialogs.h"

#include <gtest/gtest.h>

using namespace validation;

TEST(Coordenadas, RangesAndChecksOfTheMunicipality)
{
    ValidationDatabase base;
    base.load(QStringLiteral(
        "INSERT INTO TABMUNICIPIO VALUES (1, '3106200', 'BELO HORIZONTE', 'MG', 19.5, 20.3, 43.8, 44.1);\n"
        "INSERT INTO TABMUNICIPIO VALUES (2, '3550308', 'SAO PAULO', 'SP', -24.0, -23.3, -47.2, -46.3);\n"
        "INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, TIPO) VALUES (1, 1, '111', 'A');\n"));
    testsupport::RecordingDialogs dialogs;
    platform::ui::ScopedDialogs scope(dialogs);

    auto mg = base.objeto(QStringLiteral("MG"), QStringLiteral("2024"));
    // The stored 19.5 and 20.3 are negated and swapped, which gives -20,3 as the lower bound. The
    // blanks around the code are trimmed before the look-up.
    EXPECT_EQ(mg->GetIntervaloLatitude(QStringLiteral(" 3106200 ")), QStringLiteral("Latitude entre: -20,3 e -19,5"));
    EXPECT_TRUE(mg->LatitudePermitida(QStringLiteral("3106200"), QStringLiteral("-19.9")));
    EXPECT_FALSE(mg->LatitudePermitida(QStringLiteral("3106200"), QStringLiteral("19.9")));
    // Limits are inclusive and a decimal comma is accepted: -44,1 is the limit stored as 44.1.
    EXPECT_TRUE(mg->LongitudePermitida(QStringLiteral("3106200"), QStringLiteral("-44,1")));

    auto sp = base.objeto(QStringLiteral("SP"), QStringLiteral("2024"));
    EXPECT_EQ(sp->GetIntervaloLongitude(QStringLiteral("3550308")), QStringLiteral("Longitude entre: -47,2 e -46,3"));
    EXPECT_TRUE(sp->LongitudePermitida(QStringLiteral("3550308"), QStringLiteral("-46,5")));
    EXPECT_FALSE(sp->LongitudePermitida(QStringLiteral("3550308"), QStringLiteral("-45.0")));
    EXPECT_TRUE(sp->LatitudePermitida(QStringLiteral("3550308"), QStringLiteral("-24")));
    EXPECT_EQ(sp->GetIntervaloLatitude(QStringLiteral("9999999")), QString());
    // An unknown code permits nothing, whereas a blank code or a blank coordinate permits the
    // value without parsing it.
    EXPECT_FALSE(sp->LatitudePermitida(QStringLiteral("9999999"), QStringLiteral("-24")));
    EXPECT_EQ(sp->GetIntervaloLatitude(QStringLiteral(" ")), QString());
    EXPECT_TRUE(sp->LatitudePermitida(QString(), QStringLiteral("abc")));
    EXPECT_TRUE(sp->LatitudePermitida(QStringLiteral("3550308"), QStringLiteral(" ")));
    // Has to come before the abc cases, which are the ones that add messages.
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // A code with a quote is a value like any other.
    EXPECT_EQ(sp->GetIntervaloLatitude(QStringLiteral("1' OR '")), QString());

    EXPECT_FALSE(sp->LatitudePermitida(QStringLiteral("3550308"), QStringLiteral("abc")));
    EXPECT_FALSE(sp->LongitudePermitida(QStringLiteral("3550308"), QStringLiteral("abc")));
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages()[0].type, platform::ui::MessageType::Error);
    // The failure's own text on the message's second line.
    EXPECT_EQ(dialogs.messages()[0].text,
        QStringLiteral("Erro ao verificar se a latitude está dentro do intervalo permitido! \r'abc' não é um número "
                       "válido"));
    EXPECT_EQ(dialogs.messages()[1].text,
        QStringLiteral("Erro ao verificar se a longitude esta dentro do intervalo permitido! \r'abc' não é um número "
                       "válido"));
    // The general query still works on the exercise's database.
    EXPECT_FALSE(sp->VERIFICA_SE_ATUALIZA_PLANO());
}

/*
 * Pins the results of the general helpers in core: text cleaning and padding, rounding, check
 * digits, SQL filters, files, versions, strict integers, messages and the copying of records. The
 * tests share no data, and those that touch files work in a temporary folder. The message test
 * puts a recording service in place of the real dialogs and queues its answer beforehand. In the
 * copy test the position of the origin's cursor is part of the input.
 */
#include "core/helpers/conversion.h"
#include "core/helpers/general.h"
#include "core/helpers/messages.h"
#include "recordingdialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace core;

TEST(GeneralHelpers, DigitsAndBlanks)
{
    const QString mixed = QStringLiteral(" 98.765-4 a/1 ");
    EXPECT_EQ(SomenteNumeros(mixed), QStringLiteral("9876541"));
    EXPECT_EQ(ApenasNumeros(mixed), QStringLiteral("9876541"));
    // The input also holds an Arabic-Indic three, which QChar::isDigit accepts, and a superscript
    // two; neither may come through.
    EXPECT_EQ(ExtraiDigitos(QString::fromUtf8("٣1²2")), QStringLiteral("12")); // only 0 to 9 are digits
    EXPECT_TRUE(EhDigito(QStringLiteral("7")));
    EXPECT_FALSE(EhDigito(QStringLiteral("x")));
    EXPECT_FALSE(EhDigito(QString()));
    // Only the space character is a blank for these helpers: the tab stays here, and a text of one
    // tab is not blank below.
    EXPECT_EQ(RemoveEspacos(QStringLiteral(" a b\tc ")), QStringLiteral("ab\tc"));
    EXPECT_EQ(SubstituiEspacos(QStringLiteral("Cidade Nova ")), QStringLiteral("Cidade_Nova_"));
    EXPECT_TRUE(EstaEmBranco(QString()));
    // The length is above 255, so a helper that looked at the first 255 characters alone would
    // miss the x at the end of the next case.
    EXPECT_TRUE(EstaEmBranco(QString(300, u' ')));
    EXPECT_FALSE(EstaEmBranco(QString(300, u' ') + u'x'));
    EXPECT_FALSE(EstaEmBranco(QStringLiteral("\t")));
}

TEST(GeneralHelpers, AccentsAndCase)
{
    // Each letter gives exactly one letter, so the length stays the same. The capital Y with
    // diaeresis and the sharp s pass unchanged.
    EXPECT_EQ(RemoveAcentos(QString::fromUtf8("áâãàäå ÁÂÃÀÄÅ éêèë ÉÊÈË íîìï ÍÎÌÏ óôõòö ÓÔÕÒÖ úûùü ÚÛÙÜ çÇ ñÑ ýÿÝ Ÿ ß")),
        QString::fromUtf8("aaaaaa AAAAAA eeee EEEE iiii IIII ooooo OOOOO uuuu UUUU cC nN yyY Ÿ ß"));
    // Only a to z change; accented small letters stay, so são becomes SãO. QString::toUpper would
    // change them too, which is why the comparison with it below uses plain letters.
    EXPECT_EQ(ConverteMaiusculas(QString::fromUtf8("são joão d'oeste")), QString::fromUtf8("SãO JOãO D'OESTE"));
    QString long256;
    for (int index = 0; index < 256; ++index)
        long256.append(QChar(u'a' + index % 26));
    EXPECT_EQ(ConverteMaiusculas(long256), long256.toUpper());
}

TEST(GeneralHelpers, FixedWidthFilling)
{
    const QString text300 = QString(290, u'x') + QStringLiteral("0123456789");
    // Takes characters from the right end: a shorter text comes back whole, without padding.
    EXPECT_EQ(CopiaDireita(text300, 10), QStringLiteral("0123456789"));
    EXPECT_EQ(CopiaDireita(QStringLiteral("abc"), 10), QStringLiteral("abc"));
    EXPECT_EQ(CopiaDireita(QStringLiteral("abc"), 0), QString());
    EXPECT_EQ(Espacos(3), QStringLiteral("   "));
    EXPECT_EQ(Espacos(-1), QString());
    EXPECT_EQ(Espacos(300).size(), 300);
    EXPECT_EQ(RepeteCaractere(4, u'*'), QStringLiteral("****"));
    EXPECT_EQ(RepeteCaractere(0, u'*'), QString());
    // Everything but digits is removed first, then the left side is filled or cut: 98.765-4
    // becomes 987654 and then 0000987654. Twelve digits in a width of ten lose the first two, and
    // abc has no digit left, so only zeros remain.
    EXPECT_EQ(CompletaZeros(QStringLiteral("98.765-4"), 10), QStringLiteral("0000987654"));
    EXPECT_EQ(CompletaZeros(QStringLiteral("123456789012"), 10), QStringLiteral("3456789012"));
    EXPECT_EQ(CompletaZeros(QStringLiteral("abc"), 3), QStringLiteral("000"));
    // The sign is treated as a character like the others, so the zeros go before it. A number that
    // is too long keeps its last digits.
    EXPECT_EQ(CompletaZerosInt(-5, 4), QStringLiteral("00-5"));
    EXPECT_EQ(CompletaZerosInt(123456, 4), QStringLiteral("3456"));
    EXPECT_EQ(CompletaBrancosEsquerda(QStringLiteral("ab"), 5), QStringLiteral("   ab"));
    EXPECT_EQ(CompletaBrancosEsquerda(QStringLiteral("abcdef"), 3), QStringLiteral("def"));
    EXPECT_EQ(CompletaZeros(QStringLiteral("7"), 300).size(), 300); // widths above 255 are honoured
    EXPECT_EQ(RetornaQuebraLinha(), QStringLiteral("\r"));
    EXPECT_EQ(IIFStr(false, QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("b"));
    EXPECT_EQ(IIFVar(true, platform::data::Value(qint64(1)), platform::data::Value(u"x")).toInt(), 1);
}

TEST(GeneralHelpers, EmptyDates)
{
    // A date is empty when it has no digits, when its eight places are zeros, or when it is 30
    // December 1899, day zero of OLE date numbering. That day is recognised with day or month
    // first, with dots, slashes or no separator, and with blanks around it.
    for (const char *empty : { "", "/  /", "//", "30.12.1899", "12.30.1899", "30/12/1899", "12/30/1899", "30121899",
             "12301899", "00/00/0000", "00.00.0000", "00000000", "  30/12/1899  " })
        EXPECT_TRUE(VerificaDataVazia(QString::fromLatin1(empty))) << empty;
    // The days just after day zero are real dates, and a single zero is not taken as empty.
    for (const char *date : { "01/01/1900", "31/12/1899", "0" })
        EXPECT_FALSE(VerificaDataVazia(QString::fromLatin1(date))) << date;
}

TEST(GeneralHelpers, DecimalsWithTheBrazilianSeparator)
{
    EXPECT_EQ(FormataDecimal(1234.5, 2), QStringLiteral("1234,50"));
    // A negative value that rounds to zero loses its sign.
    EXPECT_EQ(FormataDecimal(-0.004, 2), QStringLiteral("0,00"));
    // Halves round away from zero: -2.5 gives -3, and 0.125 gives 0,13 in the next case.
    EXPECT_EQ(FormataDecimal(-2.5, 0), QStringLiteral("-3"));
    EXPECT_EQ(FormataDecimal(0.125, 2), QStringLiteral("0,13"));
    // A double holds 1e15 + 0.25 exactly, so this is a true half at one decimal and must go up to
    // ,3 without losing the large whole part.
    EXPECT_EQ(FormataDecimal(1e15 + 0.25, 1), QStringLiteral("1000000000000000,3"));
    EXPECT_DOUBLE_EQ(ArredondaValor(2.345, 1), 2.3);
    EXPECT_DOUBLE_EQ(ArredondaValor(-7.125, 2), -7.13);
    // A Decimal is an integer with a count of decimals, so the half is exact: two places give
    // -1234,57. One place gives -12346 with one decimal, that is -1234.6.
    const platform::data::Decimal exact { -1234565, 3 }; // -1234.565
    EXPECT_EQ(FormataDecimal(exact, 2), QStringLiteral("-1234,57"));
    EXPECT_EQ(ArredondaValor(exact, 1), (platform::data::Decimal { -12346, 1 }));
}

TEST(GeneralHelpers, RevenueCodes)
{
    // The exercise selects the mask: 2018 and 2025 split ten digits as 4-2-1-1-2, 2017 as 4-2-2-2.
    // Dots already in the text do not disturb the result.
    EXPECT_EQ(FormataCodigoReceita(QStringLiteral("1112.50.0.1.00"), 2018), QStringLiteral("1112.50.0.1.00"));
    EXPECT_EQ(FormataCodigoReceita(QStringLiteral("1112500100"), 2025), QStringLiteral("1112.50.0.1.00"));
    EXPECT_EQ(FormataCodigoReceita(QStringLiteral("1112500100"), 2017), QStringLiteral("1112.50.01.00"));
    // A blank keeps its place and is shown as an underscore. The text has eleven characters for
    // ten places, so the final 0 is dropped.
    EXPECT_EQ(FormataCodigoReceita(QStringLiteral("1112 5 0100"), 2017), QStringLiteral("1112._5._0.10"));
}

TEST(GeneralHelpers, TaxNumbers)
{
    // The last two digits are check digits modulo 11. For 529982247 the weights 10 down to 2 give
    // 295, remainder 9, so the first is 11 - 9 = 2; weights 11 down to 2 over ten digits give 347,
    // remainder 6, so the second is 5. In 12345678909 the first sum is 210, remainder 1, and the
    // resulting 10 is written as 0. The false cases break the second digit, the first digit and
    // the length.
    const struct
    {
        const char *number;
        bool valid;
    } individuals[] = {
        { "52998224725", true },
        { "11144477735", true },
        { "12345678909", true },
        { "52998224724", false },
        { "52998224735", false },
        { "1114447773", false },
    };
    for (const auto &testCase : individuals)
        EXPECT_EQ(ValidaCPF(QString::fromLatin1(testCase.number)), testCase.valid) << testCase.number;

    // Leading zeros are part of the number, so it has to be kept as text. The false cases change
    // the second check digit and then the first.
    const struct
    {
        const char *number;
        bool valid;
    } companies[] = {
        { "11222333000181", true },
        { "00000000000191", true },
        { "11222333000182", false },
        { "11222333000191", false },
    };
    for (const auto &testCase : companies)
        EXPECT_EQ(ValidaCNPJ(QString::fromLatin1(testCase.number)), testCase.valid) << testCase.number;

    // The validators do not strip punctuation: a formatted CPF throws instead of giving false. A
    // CNPJ of ten digits throws as well, although a CPF one digit short only gave false above.
    EXPECT_THROW(ValidaCPF(QStringLiteral("529.982.247-25")), std::invalid_argument);
    EXPECT_THROW(ValidaCNPJ(QStringLiteral("1122233300")), std::invalid_argument);
    // Here punctuation is accepted. The result is the caller's own text, the second argument for a
    // CPF and the third for a CNPJ.
    EXPECT_EQ(RetornaTipoPessoa(QStringLiteral("11.222.333/0001-81"), QStringLiteral("F"), QStringLiteral("J")),
        QStringLiteral("J"));
    EXPECT_EQ(RetornaTipoPessoa(QStringLiteral("529.982.247-25"), QStringLiteral("F"), QStringLiteral("J")),
        QStringLiteral("F"));
}

TEST(GeneralHelpers, AccountClassOfTheTxtFiles)
{
    // The leading digits of the account decide, and the table can change the outcome: 111120000
    // gives 1 for DESCON_DETALHE but 9 for OUTRA, while 111110100 gives 4 for both. The accounts
    // have from four to nine digits, so no fixed length may be assumed.
    const struct
    {
        const char *table;
        const char *account;
        const char *kind;
    } cases[] = {
        { "DESCON_DETALHE", "111110100", "4" },
        { "OUTRA", "111110100", "4" },
        { "DESCON_DETALHE", "111120000", "1" },
        { "OUTRA", "111120000", "9" },
        { "DESCON_DETALHE", "113500", "1" },
        { "DESCON_DETALHE", "11130", "1" },
        { "OUTRA", "522100", "2" },
        { "OUTRA", "119800", "2" },
        { "OUTRA", "621200", "3" },
        { "OUTRA", "5212", "3" },
        { "DESCON_DETALHE", "2111", "9" },
        { "descon_detalhe", "114000", "9" },
    };
    for (const auto &testCase : cases) {
        EXPECT_EQ(RetornaTipoConta(QString::fromLatin1(testCase.table), QString::fromLatin1(testCase.account)),
            QString::fromLatin1(testCase.kind))
            << testCase.table << " " << testCase.account;
    }
}

TEST(GeneralHelpers, SqlFilters)
{
    EXPECT_EQ(MontaFiltroIn(QStringLiteral("E.EMPRESA"), QStringLiteral(" i "), QStringLiteral("1,2")),
        QStringLiteral("(E.EMPRESA IN (1,2))"));
    EXPECT_EQ(MontaFiltroIn(QStringLiteral("DESTINO"), QStringLiteral("S"), QStringLiteral("01,D'AGUA")),
        QStringLiteral("(DESTINO IN ('01','D''AGUA'))"));
    EXPECT_EQ(MontaFiltroIn(QStringLiteral("X"), QStringLiteral("D"), QStringLiteral("1")), QString());

    // The empty item turns into IS NULL, since a comparison with = never matches a null in SQL.
    EXPECT_EQ(MontaFiltroCheckList({ QStringLiteral("A"), QString(), QStringLiteral("O'B") }, QStringLiteral("b.TIPO")),
        QStringLiteral("(b.TIPO = 'A' or b.TIPO IS NULL or b.TIPO = 'O''B')"));
    EXPECT_EQ(MontaFiltroCheckList({}, QStringLiteral("b.TIPO")), QString());
    QStringList twenty;
    for (int item = 1; item <= 20; ++item)
        twenty.append(QString::number(item));
    // Fourteen separators mean fifteen terms, so five of the twenty items are not in the filter.
    EXPECT_EQ(MontaFiltroCheckList(twenty, QStringLiteral("T")).count(QStringLiteral(" or ")), 14);
}

TEST(GeneralHelpers, NameSearchBindsTheTypedTerms)
{
    // The semicolon separates the terms. The first is trimmed and becomes the prefix search JO%,
    // while the last keeps its blanks and may match anywhere in the name.
    const SqlFilter filter = MontaFiltroLike(QStringLiteral("NOME"), QStringLiteral("jo ; sil' "));
    EXPECT_EQ(filter.sql, QStringLiteral(" (Upper(NOME) like :FILTRO_LIKE_1) AND  (Upper(NOME) like :FILTRO_LIKE_2)"));
    ASSERT_EQ(filter.parameters.size(), 2);
    EXPECT_EQ(filter.parameters[0], std::make_pair(QStringLiteral("FILTRO_LIKE_1"), QStringLiteral("JO%")));
    // The last term is taken as typed; a quote is a value, never SQL.
    EXPECT_EQ(filter.parameters[1], std::make_pair(QStringLiteral("FILTRO_LIKE_2"), QStringLiteral("% SIL' %")));

    // An empty search still gives one condition, bound to %, which matches any value that is not
    // null. The third argument replaces FILTRO_LIKE in the parameter name.
    const SqlFilter empty = MontaFiltroLike(QStringLiteral("DESCON.CONTA"), QString(), QStringLiteral("CONTA"));
    EXPECT_EQ(empty.sql, QStringLiteral(" (Upper(DESCON.CONTA) like :CONTA_1)"));
    EXPECT_EQ(empty.parameters.value(0).second, QStringLiteral("%"));
}

TEST(GeneralHelpers, FileLinesAndDeletion)
{
    QTemporaryDir folder;
    // WriteOnly truncates, so each case can reuse the same file name, and the file is closed when
    // the lambda ends, before it is read. A failed ASSERT_TRUE leaves only the lambda, not the
    // test.
    const auto write = [&folder](const char *name, const QByteArray &bytes) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    // The first line is a header and is not counted. CR LF, LF and a lone CR each end a line, and
    // the last line needs no ending. Two bare line ends are an empty header and one empty line, so
    // the count is 1.
    const struct
    {
        QByteArray content;
        int lines;
    } cases[] = {
        { "", 0 },
        { "header", 0 },
        { "header\r\n", 0 },
        { "header\r\na\r\nb\r\n", 2 },
        { "header\na\nb", 2 },
        { "header\ra\r", 1 },
        { "\n\n", 1 },
    };
    for (const auto &testCase : cases) {
        write("linhas.txt", testCase.content);
        EXPECT_EQ(ContaLinhasArquivo(folder.filePath(QStringLiteral("linhas.txt"))), testCase.lines)
            << testCase.content.toStdString();
    }
    // The name is found whatever its case. The file still holds the last case of the table, hence
    // the 1.
    EXPECT_EQ(ContaLinhasArquivo(folder.filePath(QStringLiteral("LINHAS.TXT"))), 1);
    EXPECT_THROW(ContaLinhasArquivo(folder.filePath(QStringLiteral("falta.txt"))), std::runtime_error);

    write("RemessaDotacao.xml", "x");
    write("Remessa.XML", "x");
    write("LEIAME", "x");
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub.xml")));
    // The pattern ignores case, so Remessa.XML goes too, but a folder with a matching name stays.
    ApagaArquivos(folder.filePath(QStringLiteral("*.xml")));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
        QStringList({ "LEIAME", "linhas.txt", "sub.xml" }));
    // Here *.* stands for every file, so LEIAME goes although it has no dot.
    ApagaArquivos(folder.filePath(QStringLiteral("*.*")));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({ "sub.xml" }));
    ApagaArquivos(folder.filePath(QStringLiteral("nada/*.*"))); // a missing folder is no error
}

TEST(GeneralHelpers, VersionsAndSystem)
{
    const QString version = RetornaVersaoExe();
    EXPECT_EQ(version.split(u'.').size(), 4);
    EXPECT_EQ(RetornaVersaoExe(QStringLiteral("KAVO-QZ")), QStringLiteral("KAVO-QZ (") + version + u')');
    // A name made of blanks counts as no name, so there are no parentheses.
    EXPECT_EQ(RetornaVersaoExe(QStringLiteral("  ")), version);
    QTemporaryDir folder;
    // A missing file is reported as version 0 and a missing folder as eight zeros further down;
    // neither throws.
    EXPECT_EQ(RetornaVersaoArquivo(folder.filePath(QStringLiteral("falta.exe"))), QStringLiteral("0"));
    EXPECT_EQ(RetornaSerialVolume(folder.path()).size(), 8);
    EXPECT_EQ(RetornaSerialVolume(folder.filePath(QStringLiteral("falta"))), QStringLiteral("00000000"));
    EXPECT_FALSE(RetornaUsuarioWindows().isEmpty());
}

TEST(Conversion, StrictIntegers)
{
    // Leading blanks and a sign are accepted, but a trailing blank is not, and the value must fit
    // 32 signed bits.
    EXPECT_EQ(parseInteger(QStringLiteral("2025")), 2025);
    EXPECT_EQ(parseInteger(QStringLiteral("  -12")), -12);
    EXPECT_EQ(parseInteger(QStringLiteral("+7")), 7);
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would not give an int.
    EXPECT_EQ(parseInteger(QStringLiteral("-2147483648")), -2147483647 - 1);
    for (const char *bad : { "", " ", "-", "12 ", "1a", "2147483648", "0x10", "1.0" })
        EXPECT_THROW(parseInteger(QString::fromLatin1(bad)), std::invalid_argument) << bad;
}

TEST(MessageHelpers, GoThroughTheDialogsService)
{
    using namespace platform::ui;
    testsupport::RecordingDialogs dialogs;
    ScopedDialogs scope(dialogs);
    // The two messages shown first do not use up this answer; it is still there for the question.
    dialogs.queueAnswer(Button::No);

    ExibeMensagem(QStringLiteral("Gravado"), MessageType::Information);
    ExibeMensagemBotoes(
        QStringLiteral("Erro ao importar plano de contas para a matriz."), MessageType::Error, Button::Ok);
    EXPECT_EQ(
        PerguntaUsuario(QStringLiteral("Excluir?"), MessageType::Confirmation, Button::Yes | Button::No), Button::No);

    // The captions follow from the message type, and a message shown without naming buttons gets
    // Ok alone.
    const QList<Message> &messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(messages[0].caption, QStringLiteral("Informação"));
    EXPECT_EQ(messages[0].buttons, Buttons(Button::Ok));
    EXPECT_EQ(messages[1].type, MessageType::Error);
    EXPECT_EQ(messages[1].caption, QStringLiteral("Erro"));
    EXPECT_EQ(messages[2].buttons, Button::Yes | Button::No);
}

TEST(GeneralHelpers, CopiaRegistrosFromTheCurrentRecordOn)
{
    using platform::data::Dataset;
    using platform::data::FieldDef;
    using platform::data::FieldType;
    Dataset origin;
    origin.fieldDefs() = { FieldDef { QStringLiteral("codigo"), FieldType::Integer },
        FieldDef { QStringLiteral("NOME"), FieldType::String, 20 },
        FieldDef { QStringLiteral("SO_ORIGEM"), FieldType::String, 5 } };
    origin.createDataset();
    origin.appendRecord({ 1, QStringLiteral("primeiro"), QStringLiteral("x") });
    origin.appendRecord({ 2, QString(), QStringLiteral("y") });
    origin.appendRecord({ 3, QStringLiteral("terceiro"), QStringLiteral("z") });

    Dataset target;
    // Fields are paired by name without regard to case, codigo with CODIGO and NOME with Nome.
    // SO_ORIGEM and EXTRA exist on one side only and are passed over.
    target.fieldDefs() = { FieldDef { QStringLiteral("CODIGO"), FieldType::Integer },
        FieldDef { QStringLiteral("Nome"), FieldType::String, 20, 0, 0, false },
        FieldDef { QStringLiteral("EXTRA"), FieldType::String, 5 } };
    target.createDataset();

    // The copy begins at the current record, so moving to the second one leaves primeiro out and
    // two records are copied.
    origin.first();
    origin.next();
    CopiaRegistros(origin, target);

    EXPECT_TRUE(origin.eof());
    ASSERT_EQ(target.recordCount(), 2);
    target.first();
    EXPECT_EQ(target.fieldValue(QStringLiteral("CODIGO")).toInt(), 2);
    EXPECT_TRUE(target.fieldValue(QStringLiteral("NOME")).isNull()); // empty text is not copied
    EXPECT_TRUE(target.fieldValue(QStringLiteral("EXTRA")).isNull());
    target.next();
    EXPECT_EQ(target.fieldValue(QStringLiteral("CODIGO")).toInt(), 3);
    EXPECT_EQ(target.fieldValue(QStringLiteral("NOME")).toString(), QStringLiteral("terceiro"));
}

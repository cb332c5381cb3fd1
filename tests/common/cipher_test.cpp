/*
 * Checks that enciphered text comes back whole from table fields padded with blanks, and that the
 * cipher finds a character in stored text exactly when the deciphered text holds it. The random
 * texts come from fixed seeds, so a failing round fails again in the next run.
 */
#include "common/cipher.h"

#include "platform/system/text_encoding.h"

namespace {

const StringCipher kCipher(u"KEY"_qs);

TEST(Cipher, AnyTextSurvivesAPaddedEightBitField) {
    std::mt19937 random(1);
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes(1 + random() % 20, 0);
        // Odd rounds draw from the byte values 32 to 255, even ones from ten characters that
        // include blanks, line ends and the quote.
        for (char& byte : bytes)
            byte = round % 2 ? 32 + random() % 224 : "\r\n\t \"aZ9~<"[random() % 10];
        const QString text = FromWindows1252(bytes);
        const QString stored = kCipher.Encipher(text);

        // Padding can be told from the text only if the stored form holds no blanks of its own.
        ASSERT_FALSE(stored.contains(QRegularExpression(u"[ \\t\\r\\n\"\\x{a0}\\x{1a}]"_qs)));
        // At most 20 characters become at most 21, so the field of 30 below always adds padding.
        ASSERT_LE(stored.size(), text.size() + 1);
        ASSERT_EQ(kCipher.Decipher(FromWindows1252(ToWindows1252(stored).leftJustified(30))), text);
    }
}

TEST(Cipher, TellsWhetherATextHoldsACharacterAsDecipheringWould) {
    std::mt19937 random(2);
    for (int round = 0; round < 3000; ++round) {
        // Some longer than a field, as a memo's are, which are looked at many places at a time.
        QByteArray bytes(1 + random() % (round % 4 == 0 ? 600 : 150), 0);
        for (char& byte : bytes)
            byte = round % 2 ? 32 + random() % 224 : "  <aZ9~x"[random() % 8];
        // Texts of up to 150 characters are padded to 160, while longer ones stay as they are,
        // since leftJustified does not cut.
        const QString stored =
            FromWindows1252(ToWindows1252(kCipher.Encipher(FromWindows1252(bytes))).leftJustified(160));
        const QString text = kCipher.Decipher(stored);
        const std::string inTable = ToWindows1252(stored).toStdString();
        for (const QChar character : {u'<', u'a', u' ', u'\xe9'}) {
            ASSERT_EQ(kCipher.Holds(stored, character), text.contains(character)) << round;
            ASSERT_EQ(kCipher.Holds(inTable, character), text.contains(character)) << round;
        }
    }
    // Text that was not enciphered is searched as it stands, and empty text holds nothing.
    EXPECT_TRUE(kCipher.Holds(u"plain <"_qs, u'<'));
    EXPECT_TRUE(kCipher.Holds(std::string_view("plain <"), u'<'));
    EXPECT_FALSE(kCipher.Holds(QString(), u'<'));
    EXPECT_FALSE(kCipher.Holds(std::string_view(), u'<'));
}

// The one extra character allowed above must not appear here, or a text as wide as its field would
// lose its end.
TEST(Cipher, FullFieldsStayWithinTheirWidth) {
    for (const int width : {7, 8, 14, 254}) {
        for (const QChar filler : {u' ', u'A', u'~'}) {
            const QString text(width, filler);
            EXPECT_EQ(kCipher.Encipher(text).size(), width);
            EXPECT_EQ(kCipher.Decipher(kCipher.Encipher(text)), text);
        }
    }
}

TEST(Cipher, HidesByKeyWordAndLeavesPlainTextAlone) {
    const QString text = u"Which organelle makes ATP?"_qs;
    EXPECT_FALSE(kCipher.Encipher(text).contains(u"ATP"));
    EXPECT_NE(StringCipher(u"OTHER"_qs).Decipher(kCipher.Encipher(text)), text);
    // Deciphering leaves plain text unchanged, trailing blanks included.
    for (const QString& plain : {QString(), text, u"¿Qué?  "_qs, u"ú"_qs})
        EXPECT_EQ(kCipher.Decipher(plain), plain);
}

}  // namespace

/*
 * Checks equations from the typed text to the finished picture. The parser's tree is written out
 * in a short prefix form and compared with the expected shape, while typesetting is judged by its
 * picture or its problem text. Random input, the margins of the picture and the stored form of an
 * equation are covered as well.
 */
#include "platform/equations/equation.h"

#include <QDir>
#include <QPainter>
#include <QRandomGenerator>

#include "platform/equations/equation_parser.h"

namespace {

/// The tree in prefix form: "frac<1|2>".
QString Shape(const EquationNode& node) {
    // The names are looked up by the number of the node type, so their order has to follow the
    // enumeration.
    static const QStringList names = u"row lines sign ~ ? frac scripts root in bar vec"_qs.split(u' ');
    QStringList parts;
    for (const EquationNode& part : node.Parts)
        parts << Shape(part);
    if (node.Is == EquationNode::Type::Row)
        return parts.join(u' ');
    if (node.Is == EquationNode::Type::Sign)
        return node.Text;
    // The node's own text follows the name, so brackets appear as "in[)" for a range closed on the
    // left and open on the right.
    const QString name = names[static_cast<int>(node.Is)] + node.Text;
    return parts.isEmpty() ? name : name + u'<' + parts.join(u'|') + u'>';
}

TEST(Equation, ReadsWhatATeacherWouldType) {
    // A fraction takes only the operand next to the slash: "3 1/2" keeps the 3 outside, while
    // "(a)(b)/-2" takes both groups and the sign. Brackets around a whole numerator or denominator
    // go, since the bar groups them. Scripts list base, lower and upper, so "x^10" has an empty
    // middle part.
    const std::pair<QString, QString> cases[] = {
        {"2x/3 + 1", "frac<2 x|3> + 1"},
        {"1/2 x", "frac<1|2> x"},
        {"3 1/2", "3 frac<1|2>"},
        {"(a+b) / (c-d)", "frac<a + b|c − d>"},
        {"(a)(b)/-2", "frac<in()<a> in()<b>|− 2>"},
        {"m//s", "m / s"},
        {"x^10y_1^-2", "scripts<x||10> scripts<y|1|− 2>"},
        {"Na^+ + Cl^-", "N scripts<a||+> + C scripts<l||−>"},
        {"n + _6^14C", "n + scripts<|6|14> C"},
        {"root(3)(x) sqrt 2", "root<x|3> root<2|>"},
        {"2 pi r <= pie", "2 π r ≤ p i e"},
        {"x<-3", "x < − 3"},
        {"[0, 1,000.5)", "in[)<0 , 1,000.5>"},
        {"5 \"m/s\"", "5 ~ m/s"},
        {"abs(x)\n\n{a b}^2", "lines<in||<x>|scripts<a b||2>>"},
    };
    for (const auto& [source, shape] : cases) {
        const ParsedEquation parsed = ParseEquation(source);
        EXPECT_EQ(Shape(parsed.Root), shape);
        EXPECT_EQ(parsed.Problem, QString()) << qPrintable(source);
    }
}

TEST(Equation, SaysWhatIsUnfinished) {
    const std::pair<QString, QString> cases[] = {
        {" ", "empty"},
        {"1/", "empty box"},
        {"sqrt()", "empty box"},
        {"(x", "not closed"},
        {"x)", "closes nothing"},
        {"x^2^3", "script on a script"},
        {QString(500, u'('), "levels"},
        {u"1/"_qs.repeated(400), "levels"},
        {QString(1001, u'x'), "at most"},
        {QString(900, u'x'), "larger than a page"},
    };
    for (const auto& [source, problem] : cases)
        EXPECT_TRUE(TypesetEquation({source}).Problem.contains(problem)) << qPrintable(source.left(20));
}

TEST(Equation, AnyInputGivesAPictureOrAProblem) {
    const QStringList pieces = u"( ) [ ] { } / ^ _ \" \n x 2 - = sqrt root abs bar sum int lim , 😀"_qs.split(u' ')
                               << " ";
    // The fixed seed gives the same thousand inputs in each run, so a failure can be repeated.
    QRandomGenerator random(1);
    for (int run = 0; run < 1000; ++run) {
        QString source;
        for (int count = random.bounded(14); count > 0; --count)
            source += pieces[random.bounded(pieces.size())];
        const EquationPicture picture = TypesetEquation({source});
        ASSERT_TRUE(!picture.Image.isNull() || !picture.Problem.isEmpty()) << qPrintable(source);
    }
}

TEST(Equation, IsSetAtThreeHundredDotsAnInchWithNothingCutOff) {
    // At 300 dots an inch, 12 points are 50 pixels. Ten digits half as wide take 250, and about 5
    // more go to the margin; at 24 points the digits take 500 and the margin stays.
    EXPECT_NEAR(TypesetEquation({u"0000000000"_qs, 12}).Image.width(), 255, 8);
    EXPECT_NEAR(TypesetEquation({u"0000000000"_qs, 24}).Image.width(), 505, 8);

    const QStringList sources = {
        "x = (-b +- sqrt(b^2 - 4ac))/(2a)",
        "f(x) = 3 1/2 x^2 - (x/(y+1))^(n-1) + abs(x - 2)",
        "sum_(i=1)^n i^2 != int_0^inf e^(-x^2) dx ~~ lim_(h->0) (f(x+h) - f(x))/h",
        "root(3)(27) times sqrt(1/2) div [1 + 1/(1 + 1/x)] >= 6.02 * 10^23 \"mol\"^-1",
        "2\"H\"_2 + \"O\"_2 <=> 2\"H\"_2\"O\" -> _6^14\"C\", set(1, 2) union set(a/b) in A intersect B",
        "sin^2 theta + cos(2 pi) = 45 deg, bar(AB) perp vec(CD) parallel vec(v), triangle ABC ~= angle D, f'(x) Delta "
        "t",
        "y = x^(1/2) + log_2 8\n2x - y <= ()/()",
    };
    QImage sheet(1300, 1060, QImage::Format_RGB32);
    sheet.fill(Qt::lightGray);
    int y = 10;
    for (const QString& source : sources) {
        const QImage image = TypesetEquation({source}).Image;
        QImage frame = image;
        // Whitens all but a border two pixels wide. If the result equals a white picture, no ink
        // touched the border, so nothing was cut off. The painter is a temporary and has finished
        // before the comparison.
        QPainter(&frame).fillRect(image.rect().adjusted(2, 2, -2, -2), Qt::white);
        QImage blank = image;
        blank.fill(Qt::white);
        EXPECT_TRUE(!image.isNull() && frame == blank) << qPrintable(source);
        QPainter(&sheet).drawImage(10, y, image);
        y += image.height() + 20;
    }
    if (const QString folder = qEnvironmentVariable("SCREENSHOT_DIR"); !folder.isEmpty())
        sheet.save(QDir(folder).filePath(u"equations.png"_qs));
}

TEST(Equation, FileKeepsSourceAndSizeAndRefusesOthers) {
    // The line break, the signs outside ASCII and the "%1", which QString::arg would replace, all
    // have to come back unchanged.
    const Equation equation{u"π ≈ 22/7\n%1"_qs, 18};
    EXPECT_EQ(EquationFromBytes(EquationToBytes(equation)), equation);
    EXPECT_FALSE(EquationFromBytes({}));
    EXPECT_FALSE(EquationFromBytes("\xD0\xCF\x11\xE0 x^2"));
}

}  // namespace

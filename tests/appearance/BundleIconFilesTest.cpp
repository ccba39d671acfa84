#include "appearance/BundleIconFiles.h"
#include "platform/sim/SimIconFiles.h"
#include "support/Printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace deze;
using namespace Qt::Literals::StringLiterals;

namespace {

// Names are trimmed, empty ones and those without a file add nothing, and a file reached by two
// names or two spellings of its path is a candidate once, in the order first seen.
TEST(BundleIconFiles, EachFileIsACandidateOnceInTheOrderFirstNamed)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString a = root.path() + u"/a.png"_s;
    const QString b = root.path() + u"/b.svg"_s;
    for (const auto& path : { a, b }) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    sim::SimIconFiles files;
    files.setIconFile(u"app"_s, a);
    files.setIconFile(u"mini.app"_s, b);
    files.setIconFile(u"alias"_s, root.path() + u"/./a.png"_s);

    QSet<QString> seen;
    QStringList candidates;
    const QStringList names { u"  mini.app \n"_s, u""_s, u" \t"_s, u"app"_s, u"nothing"_s, u"alias"_s, b,
        root.path() + u"/gone.png"_s };
    for (const QString& name : names)
        appearance::bundleIconFileURL(files, name, 128, seen, candidates);
    EXPECT_EQ(candidates, (QStringList { b, a }));
    EXPECT_EQ(seen, (QSet<QString> { a, b }));

    appearance::appendUniqueIconURL(std::nullopt, seen, candidates);
    appearance::appendUniqueIconURL(root.path() + u"/x/../a.png"_s, seen, candidates);
    EXPECT_EQ(candidates.size(), 2) << "no path, or one seen already, adds nothing";
}

} // namespace

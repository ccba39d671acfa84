/*
 * Checks how a second instance passes package paths to the first over a simulated bus. `first`
 * takes the primary role, the platform's own channel sends, and the paths arrive as a signal once
 * the clock runs its due work. Paths are checked for existence before sending and again at
 * delivery, so both moments have their tests.
 */
#include "app/PackageHandOver.h"
#include "platform/sim/SimInstanceChannel.h"
#include "support/Printers.h"
#include "support/SimFixture.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace deze;
using app::PackageHandOverOutcome;

namespace {

class PackageHandOverTest : public test::SimFixture {
protected:
    // The instance that started first; the sim platform's own channel plays the second one.
    sim::SimInstanceChannel first { sim.instanceBus, QStringLiteral("com.dezesoftware.deze") };
};

TEST_F(PackageHandOverTest, SecondInstanceHandsItsExistingPackagesToTheFirst)
{
    // Without a primary on the bus the outcome would be NoRunningInstance, as a later test shows.
    ASSERT_TRUE(first.becomePrimary());
    std::vector<QStringList> received;
    QObject::connect(&first, &platform::InstanceChannel::packagesReceived,
        [&](const QStringList& paths) { received.push_back(paths); });
    const QString a = home.writeFile(QStringLiteral("Downloads/a.qpak"), "zip");
    const QString b = home.writeFile(QStringLiteral("Downloads/b.qpak"), "zip");
    // Exists and carries the package suffix, but is a folder, so it must be dropped like the
    // missing path.
    QDir().mkpath(home.path() + QStringLiteral("/folder.qpak"));

    const auto outcome = app::handOverPackages(platform().instanceChannel,
        { a, home.path() + QStringLiteral("/missing.qpak"), home.path() + QStringLiteral("/folder.qpak"),
            b });

    EXPECT_EQ(outcome, PackageHandOverOutcome::HandedOver);
    EXPECT_EQ(received.size(), 0u) << "delivered on a later turn";
    sim.clock.runDue();
    ASSERT_EQ(received.size(), 1u);
    // Of the four paths the two real files remain, in the order given, and they travel in one
    // message.
    EXPECT_EQ(received.front(), (QStringList { a, b }));
    ASSERT_EQ(sim.instanceBus.sent().size(), 1u);
    EXPECT_EQ(sim.instanceBus.sent().front().name,
        QStringLiteral("com.dezesoftware.qpak.open.com.dezesoftware.deze"));
}

TEST_F(PackageHandOverTest, NothingExistingMeansNothingToHandOver)
{
    ASSERT_TRUE(first.becomePrimary());
    EXPECT_EQ(
        app::handOverPackages(platform().instanceChannel, { home.path() + QStringLiteral("/gone.qpak") }),
        PackageHandOverOutcome::NothingToHandOver);
    // The bus stays empty, so the choice is made before anything is sent, even with a primary
    // present.
    EXPECT_TRUE(sim.instanceBus.sent().empty());
}

TEST_F(PackageHandOverTest, WithoutARunningInstanceThisOneKeepsThem)
{
    // `first` never becomes primary here, so the bus has nobody to receive the path.
    const QString a = home.writeFile(QStringLiteral("a.qpak"), "zip");
    EXPECT_EQ(
        app::handOverPackages(platform().instanceChannel, { a }), PackageHandOverOutcome::NoRunningInstance);
}

TEST_F(PackageHandOverTest, AHungInstanceFailsTheHandOver)
{
    ASSERT_TRUE(first.becomePrimary());
    // The primary still holds its role but does not answer, which must be told apart from having
    // no primary at all.
    sim.instanceBus.primaryUnresponsive = true;
    const QString a = home.writeFile(QStringLiteral("a.qpak"), "zip");
    EXPECT_EQ(app::handOverPackages(platform().instanceChannel, { a }), PackageHandOverOutcome::Failed);
}

TEST_F(PackageHandOverTest, FilesRemovedBeforeDeliveryAreDropped)
{
    ASSERT_TRUE(first.becomePrimary());
    std::vector<QStringList> received;
    QObject::connect(&first, &platform::InstanceChannel::packagesReceived,
        [&](const QStringList& paths) { received.push_back(paths); });
    const QString a = home.writeFile(QStringLiteral("a.qpak"), "zip");
    ASSERT_EQ(app::handOverPackages(platform().instanceChannel, { a }), PackageHandOverOutcome::HandedOver);
    // Removed between sending and delivery: the sender has already been told HandedOver, and the
    // receiver gets no signal at all rather than one with an empty list.
    QFile::remove(a);
    sim.clock.runDue();
    EXPECT_EQ(received.size(), 0u);
}

} // namespace

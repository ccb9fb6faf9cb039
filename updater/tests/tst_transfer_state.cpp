// The states of an update transfer: every event from every state, as a table.

#include "updater/transfer_state.h"

#include <QtTest>

Q_DECLARE_METATYPE(TransferState)
Q_DECLARE_METATYPE(TransferEvent)

namespace {

using S = TransferState;
using E = TransferEvent;

const char* stateName(S state)
{
    switch (state) {
    case S::Idle: return "Idle";
    case S::CheckingVersion: return "CheckingVersion";
    case S::FetchingDigest: return "FetchingDigest";
    case S::FetchingBuild: return "FetchingBuild";
    case S::Cancelling: return "Cancelling";
    }
    return "?";
}

} // namespace

class TestTransferState : public QObject
{
    Q_OBJECT

private slots:
    void transitions_data();
    void transitions();
    void onlyRunningRequestsReceive_data();
    void onlyRunningRequestsReceive();
};

void TestTransferState::transitions_data()
{
    QTest::addColumn<TransferState>("from");
    QTest::addColumn<TransferEvent>("event");
    QTest::addColumn<TransferState>("to");

    const S all[] = {S::Idle, S::CheckingVersion, S::FetchingDigest, S::FetchingBuild, S::Cancelling};
    for (const S from : all) {
        const QByteArray name = stateName(from);
        // A new request replaces whatever runs, a cancelled one too.
        QTest::newRow(name + ": version check") << from << E::VersionCheckStarted << S::CheckingVersion;
        QTest::newRow(name + ": build") << from << E::BuildStarted << S::FetchingDigest;
        QTest::newRow(name + ": abandoned") << from << E::Abandoned << S::Idle;
        // Whatever finished, the transfer is idle again; a finish that comes
        // after the request was done with changes nothing.
        QTest::newRow(name + ": finished") << from << E::RequestFinished << S::Idle;
    }

    // A cancel stops a running request until it has finished; with nothing
    // running there is nothing to wait for.
    QTest::newRow("Idle: cancel") << S::Idle << E::Cancelled << S::Idle;
    QTest::newRow("CheckingVersion: cancel") << S::CheckingVersion << E::Cancelled << S::Cancelling;
    QTest::newRow("FetchingDigest: cancel") << S::FetchingDigest << E::Cancelled << S::Cancelling;
    QTest::newRow("FetchingBuild: cancel") << S::FetchingBuild << E::Cancelled << S::Cancelling;
    QTest::newRow("Cancelling: cancel") << S::Cancelling << E::Cancelled << S::Cancelling;

    // Only a digest on its way leads to the build; an accepted digest from a
    // cancelled or finished request starts nothing.
    QTest::newRow("FetchingDigest: digest") << S::FetchingDigest << E::DigestAccepted << S::FetchingBuild;
    QTest::newRow("Idle: digest") << S::Idle << E::DigestAccepted << S::Idle;
    QTest::newRow("CheckingVersion: digest") << S::CheckingVersion << E::DigestAccepted << S::CheckingVersion;
    QTest::newRow("FetchingBuild: digest") << S::FetchingBuild << E::DigestAccepted << S::FetchingBuild;
    QTest::newRow("Cancelling: digest") << S::Cancelling << E::DigestAccepted << S::Cancelling;
}

void TestTransferState::transitions()
{
    QFETCH(TransferState, from);
    QFETCH(TransferEvent, event);
    QFETCH(TransferState, to);
    QCOMPARE(stateName(nextTransferState(from, event)), stateName(to));
}

void TestTransferState::onlyRunningRequestsReceive_data()
{
    QTest::addColumn<TransferState>("state");
    QTest::addColumn<bool>("receives");
    QTest::newRow("Idle") << S::Idle << false;
    QTest::newRow("CheckingVersion") << S::CheckingVersion << true;
    QTest::newRow("FetchingDigest") << S::FetchingDigest << true;
    QTest::newRow("FetchingBuild") << S::FetchingBuild << true;
    // The last bytes of a cancelled request are neither kept nor written.
    QTest::newRow("Cancelling") << S::Cancelling << false;
}

void TestTransferState::onlyRunningRequestsReceive()
{
    QFETCH(TransferState, state);
    QFETCH(bool, receives);
    QCOMPARE(transferReceives(state), receives);
}

QTEST_GUILESS_MAIN(TestTransferState)
#include "tst_transfer_state.moc"

#include "updater/transfer_state.h"

bool transferReceives(TransferState state)
{
    return state == TransferState::CheckingVersion || state == TransferState::FetchingDigest
        || state == TransferState::FetchingBuild;
}

TransferState nextTransferState(TransferState state, TransferEvent event)
{
    switch (event) {
    case TransferEvent::VersionCheckStarted: return TransferState::CheckingVersion;
    case TransferEvent::BuildStarted: return TransferState::FetchingDigest;
    case TransferEvent::DigestAccepted:
        return state == TransferState::FetchingDigest ? TransferState::FetchingBuild : state;
    case TransferEvent::RequestFinished:
    case TransferEvent::Abandoned: return TransferState::Idle;
    case TransferEvent::Cancelled: return transferReceives(state) ? TransferState::Cancelling : state;
    }
    return state;
}

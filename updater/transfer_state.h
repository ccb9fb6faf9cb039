#pragma once

// The states of an update transfer and the rules that move between them, apart
// from the network so that they can be checked without one. One request runs
// at a time: the version file, or a build's digest and then the build itself.
enum class TransferState {
    Idle,            // no request runs
    CheckingVersion, // the version file is on its way
    FetchingDigest,  // the digest of a build is on its way; its file is open
    FetchingBuild,   // the build itself is on its way into its file
    Cancelling,      // cancelled; the aborted request has yet to finish
};

enum class TransferEvent {
    VersionCheckStarted, // a version check begins (replacing any request)
    BuildStarted,        // a build download begins with its digest (replacing any request)
    DigestAccepted,      // the digest arrived whole: the build follows
    RequestFinished,     // the running request finished, whole or failed
    Cancelled,           // the user (or a closed window, or a signal) cancels
    Abandoned,           // the request is dropped unheard, for a new one
};

// The state that `event` leads to from `state`. An event that does not fit
// the state (a finish or a digest with no request running) leaves it alone.
TransferState nextTransferState(TransferState state, TransferEvent event);

// Whether a request of the state is receiving data that still counts: a
// cancelled request's last bytes and a finished request's late ones do not.
bool transferReceives(TransferState state);

#pragma once
// The numbers the ad host and the core hand each other. The network numbers mean whatever the host
// says; the core passes them on unchanged.

enum AdMediation : int {
    kAdMediationDefault = 1,
};

using AdVideoPlatform = int;
using AdInterstitialPlatform = int;

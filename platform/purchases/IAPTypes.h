#pragma once
// The numbers the store host and the core hand each other about purchases.

// The store-dialog setting handed to the host; the start-up sequence passes 3.
enum IAPSystemAlert : int {
    kIAPSystemAlertDefault = 3,
};

enum IAPErrorCode : int {
    kIAPErrorCodeHostMissing = 0,
    kIAPErrorCodeUserCancel = 1,
    kIAPErrorCodeSystemDisable = 2,
    kIAPErrorCodeInvalidProduct = 3,
    kIAPErrorCodeConnectionFailed = 4,
    kIAPErrorCodeRestoreFailed = 5,
    kIAPErrorCodeProductRewarded = 6,
    kIAPErrorCodeValidateFailed = 7,
    kIAPErrorCodeValidateCancel = 8,
    kIAPErrorCodeItemAlreadyOwned = 9,
};

#pragma once
#include <stdexcept>
#include <string>

namespace dax::platform::store {

// Every store failure; what() is a Hungarian sentence fit to show the user.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A numeric value that does not fit its field's width, or a value of the wrong type.
class FieldError : public StoreError {
public:
    using StoreError::StoreError;
};

// Another workstation holds the data (or the whole file) longer than the retry time.
class BusyError : public StoreError {
public:
    using StoreError::StoreError;
};

// The data is held by another environment of this very program (another of its windows), and
// by no other workstation.
class HeldByThisProgram : public BusyError {
public:
    using BusyError::BusyError;
};

} // namespace dax::platform::store

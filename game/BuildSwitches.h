#pragma once
// The game driver's build switches, as the layers below the driver read
// them. The driver provides itself as this service while it lives; without a
// driver (a test of a lower layer) nothing is provided and each switch reads
// as off.

class BuildSwitches {
public:
    virtual bool IsChina() const = 0;

protected:
    ~BuildSwitches() = default;
};

#pragma once
// Local stand-in for the haptics plug-in. A desktop has no vibration motor:
// the first impact of a run says so in the log and every impact is counted,
// so tests can see what a phone would have played.

namespace engine {

class Haptics {
public:
    void MediumImpact();
    int impacts() const { return m_impacts; }

private:
    int m_impacts = 0;
};

}  // namespace engine

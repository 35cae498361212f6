#pragma once
// Local stand-in for the haptics plug-in: counts the impacts a phone would
// have played, so tests and the log can see them.

namespace engine {

class Haptics {
public:
    void MediumImpact() { ++m_impacts; }
    int impacts() const { return m_impacts; }

private:
    int m_impacts = 0;
};

}  // namespace engine

#pragma once
// A force record for tests of the sums: every slot a distinct figure, exact in binary, the slots
// no sum takes large, so that a term taken from the wrong slot, dropped, counted twice or given
// the wrong sign changes every sum it enters.
#include "workcommon/result_file.h"

namespace kostra::testing {

inline CaseForceRecord distinct_forces() {
    CaseForceRecord f;
    f.fill(1.0e6);
    f[kForceWeight] = 1000;
    f[kForceWeightWithoutUnimproved] = 3000;
    f[kForceActiveVertical] = 200;
    f[kForceOtherVertical] = 30;
    f[kForceAdhesionActive] = 4;
    f[kForceAdhesionPassive] = -0.5;  // stored negative
    f[kForceUplift] = 64;
    f[kForceWaveVertical] = 7000;
    f[kForceActive] = 300;
    f[kForceInertia] = 40;
    f[kForceWave] = 5;
    f[kForceOtherHorizontal] = 0.25;
    f[kMomentWeight] = 1000;
    f[kMomentActiveVertical] = 200;
    f[kMomentPassive] = 30;
    f[kMomentOtherVertical] = 4;
    f[kMomentAdhesionActive] = 0.5;
    f[kMomentUplift] = 64;
    f[kMomentWaveVertical] = 7000;  // in neither moment sum
    f[kMomentInertia] = 300;
    f[kMomentWave] = 40;
    f[kMomentActive] = 5;
    f[kMomentOtherHorizontal] = 0.25;
    return f;
}

}  // namespace kostra::testing

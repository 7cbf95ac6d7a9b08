/// Keyed splines over time: `comms::cTSpline<T>` answers the value of the key at or after a
/// time; `comms::cSplineTCB<T>` interpolates the keys with Kochanek-Bartels curves (tension,
/// continuity and bias per key), optionally looping back to the first key at `CloseTime`.
/// T needs addition, subtraction and multiplication by a float.
#pragma once

#include "ClassEngine/containers/cList.h"

namespace comms {

template <class T>
class cTSpline {
public:
    /// The index found by the last lookup; -1 when there is none.
    mutable int Current = -1;
    /// The keys changed since the interpolation cache was built.
    mutable bool Dirty = false;
    bool IsClosed = false;
    /// For a closed spline, the time at which the loop is back at the first key.
    float CloseTime = 0;
    cList<float> Times;
    cList<T> Values;

    virtual void Free() {
        Times.Free();
        Values.Free();
        Reset();
    }
    virtual void Copy(const cTSpline& other) {
        Times.Copy(other.Times);
        Values.Copy(other.Values);
        CopyState(other);
    }
    /// Inserts a key before any key whose time is not less than `time`; returns its index.
    virtual int AddValue(float time, T value) {
        const int i = Lookup(time);
        Times.Insert(i, time);
        Values.Insert(i, value);
        Dirty = true;
        return i;
    }
    /// Removes key i (0 .. count - 1).
    virtual void RemoveAt(int i) {
        Times.RemoveAt(i);
        Values.RemoveAt(i);
        Dirty = true;
    }
    /// The value of the first key at or after `time`; the last key's after the end. Needs a key.
    virtual T GetCurrentValue(float time) const {
        const int i = Lookup(time);
        return Values[i < Values.Count() ? i : Values.Count() - 1];
    }
    /// The zero of T. Needs a key.
    virtual T GetCurrent1stDerivative(float) const { return Values[0] - Values[0]; }
    virtual T GetCurrent2ndDerivative(float) const { return Values[0] - Values[0]; }

    /// The index of the first key whose time is not less than `time` (the key count when
    /// none is); also stored in `Current`, which is tried first on the next lookup.
    int Lookup(float time) const;

protected:
    void Reset() {
        Current = -1;
        IsClosed = false;
        CloseTime = 0;
        Dirty = true;
    }
    void CopyState(const cTSpline& other) {
        IsClosed = other.IsClosed;
        CloseTime = other.CloseTime;
        Current = -1;
        Dirty = true;
    }
};

template <class T>
class cSplineTCB : public cTSpline<T> {
public:
    struct Key {
        float Time;
        T Value;
        float Tension, Continuity, Bias;
        /// Incoming and outgoing tangents.
        T TD, TS;
    };

    cList<float> Tension;
    cList<float> Continuity;
    cList<float> Bias;
    mutable cList<Key> Cache;

    void Free() override {
        cTSpline<T>::Free();
        Tension.Free();
        Continuity.Free();
        Bias.Free();
    }
    void RemoveAt(int i) override {
        cTSpline<T>::RemoveAt(i);
        Tension.RemoveAt(i);
        Continuity.RemoveAt(i);
        Bias.RemoveAt(i);
    }
    /// Copies the keys and the loop settings; the copy builds its own cache.
    virtual void Copy(const cSplineTCB& other) {
        cTSpline<T>::Copy(other);
        Tension.Copy(other.Tension);
        Continuity.Copy(other.Continuity);
        Bias.Copy(other.Bias);
    }
    using cTSpline<T>::Copy;
    /// Inserts a key with its tension, continuity and bias; returns its index.
    virtual int AddValue(float time, T value, float tension, float continuity, float bias) {
        const int i = cTSpline<T>::AddValue(time, value);
        Tension.Insert(i, tension);
        Continuity.Insert(i, continuity);
        Bias.Insert(i, bias);
        return i;
    }
    using cTSpline<T>::AddValue;
    /// The interpolated value at `time`; the other two arguments are not used. Needs a key.
    virtual T GetCurrentValue(float time, bool, float) const;
    using cTSpline<T>::GetCurrentValue;
    /// Rebuilds the interpolation cache; `Dirty` is left as it is.
    void PreCache() const;
};

template <class T>
int cTSpline<T>::Lookup(float t) const {
    const int n = Times.Count();
    const int c = Current;
    if (c >= 0 && c <= n) {
        if (c == 0 && (n == 0 || t <= Times[0])) return Current = 0;
        if (c > 0 && ((c < n && Times[c - 1] < t && t <= Times[c]) || (c == n && t > Times[n - 1]))) return c;
        if (c < n && Times[c] < t && (c + 1 == n || t <= Times[c + 1])) return Current = c + 1;
    }
    int lo = 0, hi = n;  // first index whose time is not less than t
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (Times[mid] < t)
            lo = mid + 1;
        else
            hi = mid;
    }
    return Current = lo;
}

template <class T>
void cSplineTCB<T>::PreCache() const {
    Cache.SetCount(0);
    const int n = this->Times.Count();
    if (n == 0) return;
    for (int i = 0; i < n; ++i)
        Cache.Add(Key{this->Times[i], this->Values[i], Tension[i], Continuity[i], Bias[i], T(), T()});
    // A loop needs two keys to repeat; with fewer the spline stays open.
    if (this->IsClosed && n >= 2) {
        Key before = Cache[n - 1];
        before.Time = this->Times[0] - (this->CloseTime - this->Times[n - 1]);
        Key first = Cache[0];
        first.Time = this->CloseTime;
        Key second = Cache[1];
        second.Time = this->CloseTime + (this->Times[1] - this->Times[0]);
        Cache.Insert(0, before);
        Cache.Add(first);
        Cache.Add(second);
    }
    const int m = Cache.Count();
    if (m == 1) return;
    if (m == 2) {
        Cache[0].TS = Cache[1].TD = Cache[1].Value - Cache[0].Value;
        return;
    }
    for (int k = 1; k < m - 1; ++k) {
        Key& r = Cache[k];
        const T in = r.Value - Cache[k - 1].Value;
        const T out = Cache[k + 1].Value - r.Value;
        const float oneT = 1 - r.Tension, C = r.Continuity, B = r.Bias;
        const float span = Cache[k + 1].Time - Cache[k - 1].Time;
        r.TD = (in * (oneT * (1 - C) * (1 + B)) + out * (oneT * (1 + C) * (1 - B))) *
               ((r.Time - Cache[k - 1].Time) / span);
        r.TS = (in * (oneT * (1 + C) * (1 + B)) + out * (oneT * (1 - C) * (1 - B))) *
               ((Cache[k + 1].Time - r.Time) / span);
    }
    Key& f = Cache[0];
    f.TS = (Cache[1].Value - f.Value) * ((1 - f.Tension) * (1 - f.Continuity) * (1 - f.Bias));
    Key& l = Cache[m - 1];
    l.TD = (l.Value - Cache[m - 2].Value) * ((1 - l.Tension) * (1 - l.Continuity) * (1 + l.Bias));
}

template <class T>
T cSplineTCB<T>::GetCurrentValue(float time, bool, float) const {
    if (this->Dirty) {
        PreCache();
        this->Dirty = false;
    }
    if (time <= this->Times[0]) return this->Values[0];
    const int m = Cache.Count();
    if (time >= Cache[m - 1].Time) return Cache[m - 1].Value;
    int lo = 0, hi = m - 1;  // first record whose time is not less than `time`
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (Cache[mid].Time < time)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (Cache[lo].Time == time) return Cache[lo].Value;
    const Key& a = Cache[lo - 1];
    const Key& b = Cache[lo];
    float s = (time - a.Time) / (b.Time - a.Time);
    s = s < 0 ? 0 : s > 1 ? 1 : s;
    const float u = 1 - s;
    return a.Value * (u * u * u) + (a.Value + a.TS * (1.0f / 3)) * (3 * u * u * s) +
           (b.Value - b.TD * (1.0f / 3)) * (3 * u * s * s) + b.Value * (s * s * s);
}

} // namespace comms

// The board's monster records in creation order, with a set of the same pointers beside the
// list: "is this record still one of the board's" is asked thousands of times a move (every
// callback that names a monster, every look at a lattice), and a walk of the list made it the
// costliest question of a move.
#pragma once
#include <cstddef>
#include <list>
#include <unordered_set>

class C_Monster;

class Monster_List {
public:
    using iterator = std::list<C_Monster*>::iterator;
    using const_iterator = std::list<C_Monster*>::const_iterator;

    iterator begin() { return list_.begin(); }
    iterator end() { return list_.end(); }
    const_iterator begin() const { return list_.begin(); }
    const_iterator end() const { return list_.end(); }
    bool empty() const { return list_.empty(); }
    std::size_t size() const { return list_.size(); }
    C_Monster* front() const { return list_.front(); }

    void push_back(C_Monster* m) {
        list_.push_back(m);
        set_.insert(m);
    }
    iterator erase(iterator it) {
        set_.erase(*it);
        return list_.erase(it);
    }
    void remove(C_Monster* m) {
        list_.remove(m);
        set_.erase(m);
    }
    void pop_front() {
        set_.erase(list_.front());
        list_.pop_front();
    }
    void clear() {
        list_.clear();
        set_.clear();
    }
    bool contains(const C_Monster* m) const { return set_.count(const_cast<C_Monster*>(m)) != 0; }

private:
    std::list<C_Monster*> list_;
    std::unordered_set<C_Monster*> set_;
};

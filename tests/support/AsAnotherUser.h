// Root may read and write every file, so a test of what happens without permission takes the
// place of the unprivileged user "nobody" for a while (the effective user only, given back at
// the end of the scope). Folders on the way to the test's files must let that user pass.
#pragma once

#include <sys/types.h>
#include <unistd.h>

namespace avola::test {

class AsAnotherUser {
public:
    AsAnotherUser() : m_was(geteuid()) { m_ok = m_was != 0 || (setegid(65534) == 0 && seteuid(65534) == 0); }
    ~AsAnotherUser()
    {
        if (m_was == 0) {
            if (seteuid(0) != 0 || setegid(0) != 0) return;
        }
    }
    AsAnotherUser(const AsAnotherUser&) = delete;
    AsAnotherUser& operator=(const AsAnotherUser&) = delete;
    bool ok() const { return m_ok; }

private:
    uid_t m_was;
    bool m_ok = false;
};

}  // namespace avola::test

/* alsa_sequencer_stand_in.c: preloaded (LD_PRELOAD) into a host under test,
   in place of the ALSA sequencer calls of libasound.

   Why it exists: this machine's kernel has no ALSA sequencer (no
   /dev/snd/seq), and Qtractor refuses to start its audio engine without one.
   With this library every sequencer call succeeds with nothing connected: no
   client or port is ever found, no event ever arrives, and events sent are
   dropped. It stands in for nothing of Tavik or of the host; the host's audio
   runs on JACK as without it. Only the host tests use it
   (tests/host/qtractor_sessions.sh). */
#include <alsa/asoundlib.h>
#include <errno.h>
#include <string.h>
#include <unistd.h>

/* A few distinct handles, for hosts that open more than one client. */
static char handles[4];
static int nextHandle = 0;
static int nextPort = 0;
/* The hosts poll the sequencer's descriptor: the read end of a pipe nothing
   writes to, so that a poll on it only ever times out. */
static int silent[2] = { -1, -1 };

int snd_seq_open (snd_seq_t** seq, const char* name, int streams, int mode)
{
    (void) name; (void) streams; (void) mode;
    if (silent[0] < 0 && pipe (silent) != 0)
        return -errno;
    *seq = (snd_seq_t*) &handles[nextHandle++ % 4];
    return 0;
}

int snd_seq_close (snd_seq_t* seq) { (void) seq; return 0; }
int snd_seq_client_id (snd_seq_t* seq) { return 128 + (int) ((char*) seq - handles); }
int snd_seq_set_client_name (snd_seq_t* seq, const char* name) { (void) seq; (void) name; return 0; }
int snd_seq_alloc_queue (snd_seq_t* seq) { (void) seq; return 0; }
int snd_seq_free_queue (snd_seq_t* seq, int queue) { (void) seq; (void) queue; return 0; }

int snd_seq_create_simple_port (snd_seq_t* seq, const char* name, unsigned int caps, unsigned int type)
{
    (void) seq; (void) name; (void) caps; (void) type;
    return nextPort++;
}

int snd_seq_delete_simple_port (snd_seq_t* seq, int port) { (void) seq; (void) port; return 0; }
int snd_seq_poll_descriptors_count (snd_seq_t* seq, short events) { (void) seq; (void) events; return 1; }

int snd_seq_poll_descriptors (snd_seq_t* seq, struct pollfd* fds, unsigned int space, short events)
{
    (void) seq;
    if (space < 1)
        return 0;
    fds[0].fd = silent[0];
    fds[0].events = events;
    fds[0].revents = 0;
    return 1;
}

int snd_seq_event_input (snd_seq_t* seq, snd_seq_event_t** event) { (void) seq; *event = NULL; return -EAGAIN; }
int snd_seq_event_input_pending (snd_seq_t* seq, int fetch) { (void) seq; (void) fetch; return 0; }
int snd_seq_event_output (snd_seq_t* seq, snd_seq_event_t* event) { (void) seq; (void) event; return 0; }
int snd_seq_event_output_direct (snd_seq_t* seq, snd_seq_event_t* event) { (void) seq; (void) event; return 0; }
int snd_seq_drain_output (snd_seq_t* seq) { (void) seq; return 0; }
int snd_seq_drop_input (snd_seq_t* seq) { (void) seq; return 0; }
int snd_seq_drop_output (snd_seq_t* seq) { (void) seq; return 0; }

int snd_seq_control_queue (snd_seq_t* seq, int queue, int type, int value, snd_seq_event_t* event)
{
    (void) seq; (void) queue; (void) type; (void) value; (void) event;
    return 0;
}

int snd_seq_get_queue_status (snd_seq_t* seq, int queue, snd_seq_queue_status_t* status)
{
    (void) seq; (void) queue;
    memset (status, 0, snd_seq_queue_status_sizeof());
    return 0;
}

/* 120 beats a minute at 96 ticks a beat, unskewed. */
int snd_seq_get_queue_tempo (snd_seq_t* seq, int queue, snd_seq_queue_tempo_t* tempo)
{
    (void) seq; (void) queue;
    memset (tempo, 0, snd_seq_queue_tempo_sizeof());
    snd_seq_queue_tempo_set_tempo (tempo, 500000);
    snd_seq_queue_tempo_set_ppq (tempo, 96);
    snd_seq_queue_tempo_set_skew (tempo, 0x10000);
    snd_seq_queue_tempo_set_skew_base (tempo, 0x10000);
    return 0;
}

int snd_seq_set_queue_tempo (snd_seq_t* seq, int queue, snd_seq_queue_tempo_t* tempo) { (void) seq; (void) queue; (void) tempo; return 0; }
int snd_seq_set_queue_timer (snd_seq_t* seq, int queue, snd_seq_queue_timer_t* timer) { (void) seq; (void) queue; (void) timer; return 0; }

/* No other client and no port of anyone's. */
int snd_seq_get_any_client_info (snd_seq_t* seq, int client, snd_seq_client_info_t* info) { (void) seq; (void) client; (void) info; return -ENOENT; }
int snd_seq_query_next_client (snd_seq_t* seq, snd_seq_client_info_t* info) { (void) seq; (void) info; return -ENOENT; }
int snd_seq_query_next_port (snd_seq_t* seq, snd_seq_port_info_t* info) { (void) seq; (void) info; return -ENOENT; }
int snd_seq_query_port_subscribers (snd_seq_t* seq, snd_seq_query_subscribe_t* query) { (void) seq; (void) query; return -ENOENT; }

/* The host's own ports, by number, and nothing more about them. */
int snd_seq_get_any_port_info (snd_seq_t* seq, int client, int port, snd_seq_port_info_t* info)
{
    (void) seq; (void) client;
    memset (info, 0, snd_seq_port_info_sizeof());
    snd_seq_port_info_set_port (info, port);
    return 0;
}

int snd_seq_get_port_info (snd_seq_t* seq, int port, snd_seq_port_info_t* info)
{
    (void) seq;
    memset (info, 0, snd_seq_port_info_sizeof());
    snd_seq_port_info_set_port (info, port);
    return 0;
}

int snd_seq_set_port_info (snd_seq_t* seq, int port, snd_seq_port_info_t* info) { (void) seq; (void) port; (void) info; return 0; }
int snd_seq_remove_events (snd_seq_t* seq, snd_seq_remove_events_t* what) { (void) seq; (void) what; return 0; }
int snd_seq_subscribe_port (snd_seq_t* seq, snd_seq_port_subscribe_t* sub) { (void) seq; (void) sub; return 0; }
int snd_seq_unsubscribe_port (snd_seq_t* seq, snd_seq_port_subscribe_t* sub) { (void) seq; (void) sub; return 0; }

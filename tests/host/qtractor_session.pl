#!/usr/bin/perl
# Writes and reads the Qtractor sessions of qtractor_sessions.sh.
#
#   qtractor_session.pl write SESSION FOLDER CLAP "INDEX LABEL V1 .. V5"...
#       a session in FOLDER with one stereo audio track on the Master bus,
#       holding the plug-ins of CLAP at INDEX under LABEL, in that order, each
#       with its state config: the five parameter values (Tavik, Bite,
#       Range Hz, Output Gain, Bypass) as the plug-in saves them. The
#       plug-ins carry no <params>: those Qtractor saves can only come from
#       the plug-ins it loaded.
#   qtractor_session.pl read SESSION
#       for each CLAP plug-in in the session, in its order, the lines
#       "plugin INDEX LABEL FILENAME", "state LABEL V1 .. V5" and
#       "params LABEL V1 .. V5" (by parameter index), or "state LABEL none"
#       and "params LABEL none" where they are missing.
#   qtractor_session.pl float32 V...
#       the values as "read" prints them.
#
# Values are printed as the 32-bit floats they are stored as, with all their
# digits, so that equal texts mean equal values.
use strict;
use warnings;
use Compress::Zlib qw(compress uncompress);
use MIME::Base64 qw(encode_base64 decode_base64);

sub float32 { return join ' ', map { sprintf '%.9g', unpack('f<', pack('f<', $_)) } @_; }

# Qtractor keeps a state config as base64 of the byte count (4 bytes,
# big-endian) followed by the bytes compressed with zlib.
sub state_config {
    my $bytes = pack('f<5', @_);
    return encode_base64(pack('N', length $bytes) . compress($bytes), '');
}

sub state_values {
    my ($config) = @_;
    my $packed = decode_base64($config);
    return 'bad' if length $packed < 4;
    my $bytes = uncompress(substr $packed, 4);
    return 'bad' if !defined $bytes || length $bytes != unpack('N', $packed) || length $bytes != 20;
    return float32(unpack 'f<5', $bytes);
}

sub write_session {
    my ($file, $folder, $clap, @plugins) = @_;
    my $entries = '';
    for (@plugins) {
        my ($index, $label, @values) = split ' ';
        my $state = state_config(@values);
        $entries .= <<"PLUGIN";
    <plugin type="CLAP">
     <filename>$clap</filename>
     <index>$index</index>
     <label>$label</label>
     <preset></preset>
     <direct-access-param>-1</direct-access-param>
     <activated>1</activated>
     <configs>
      <config key="state">$state</config>
     </configs>
     <controllers/>
    </plugin>
PLUGIN
    }
    open my $out, '>', $file or die "$file: $!\n";
    print $out <<"SESSION";
<!DOCTYPE qtractorSession>
<session version="Qtractor 0.9.31" name="tavik">
 <properties>
  <directory>$folder</directory>
  <sample-rate>48000</sample-rate>
  <tempo>120</tempo>
  <ticks-per-beat>960</ticks-per-beat>
  <beats-per-bar>4</beats-per-bar>
  <beat-divisor>2</beat-divisor>
 </properties>
 <devices>
  <audio-engine>
   <audio-bus mode="duplex" name="Master">
    <channels>2</channels>
    <auto-connect>0</auto-connect>
   </audio-bus>
  </audio-engine>
 </devices>
 <tracks>
  <track type="audio" name="Tavik">
   <properties>
    <input-bus>Master</input-bus>
    <output-bus>Master</output-bus>
   </properties>
   <plugins>
$entries   </plugins>
  </track>
 </tracks>
</session>
SESSION
    close $out or die "$file: $!\n";
}

sub read_session {
    my ($file) = @_;
    open my $in, '<', $file or die "$file: $!\n";
    my $text = do { local $/; <$in> };
    while ($text =~ m{<plugin type="CLAP">(.*?)</plugin>}gs) {
        my $plugin = $1;
        my ($filename) = $plugin =~ m{<filename>(.*?)</filename>}s;
        my ($index) = $plugin =~ m{<index>(.*?)</index>}s;
        my ($label) = $plugin =~ m{<label>(.*?)</label>}s;
        my ($config) = $plugin =~ m{<config key="state">(.*?)</config>}s;
        my %params;
        while ($plugin =~ m{<param\b([^>]*)>([^<]*)</param>}g) {
            my ($attributes, $value) = ($1, $2);
            $params{$1} = $value if $attributes =~ /\bindex="(\d+)"/;
        }
        print "plugin ", $index // '?', " ", $label // '?', " ", $filename // '?', "\n";
        print "state ", $label // '?', " ", defined $config ? state_values($config) : 'none', "\n";
        print "params ", $label // '?', " ",
              %params ? float32(map { $params{$_} } sort { $a <=> $b } keys %params) : 'none', "\n";
    }
}

my $mode = shift // '';
if ($mode eq 'write') { write_session(@ARGV); }
elsif ($mode eq 'read') { read_session(@ARGV); }
elsif ($mode eq 'float32') { print float32(@ARGV), "\n"; }
else { die "usage: qtractor_session.pl write|read|float32 ...\n"; }
